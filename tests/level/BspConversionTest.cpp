// What the loader makes of the records: y-up conversions, texture kinds, lightmap brightening,
// face objects and the tessellated patch.

#include <map>
#include <memory>
#include <set>

#include "level/BspMap.h"
#include "level/LevelFixture.h"
#include "level/LightmapBrightening.h"

namespace {

// Keeps the generated level twice: m_File gives the records as stored, m_Map what the loader made
// of them. The tests compare the two by index, so the loader must keep the records in file order.
class BspConversionTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    m_File = std::make_unique<BspFileEditor>(GeneratedLevelBytes());
    m_Map.Load("maps/level.bsp");
  }
  std::unique_ptr<BspFileEditor> m_File;
  BspMap m_Map;
};

// Turning y-up swaps the second and third components without changing a sign: (1, 2, 3) becomes
// (1, 3, 2). A box's mins therefore stay its mins. Plane normals, leaf and model boxes and vertex
// positions are swapped; node boxes and vertex normals are not, so code that uses those must
// expect the file's axes.
TEST_F(BspConversionTest, RecordsAreTurnedYUp) {
  const BspPlane plane = m_File->ReadRecord<BspPlane>(kLumpPlanes, 3);
  EXPECT_EQ(m_Map.m_Tree.m_Planes[3].m_Normal[1], plane.m_Normal[2]);
  EXPECT_EQ(m_Map.m_Tree.m_Planes[3].m_Normal[2], plane.m_Normal[1]);
  const BspLeaf leaf = m_File->ReadRecord<BspLeaf>(kLumpLeafs, 5);
  EXPECT_EQ(m_Map.m_Tree.m_Leafs[5].m_Mins[1], leaf.m_Mins[2]);
  EXPECT_EQ(m_Map.m_Tree.m_Leafs[5].m_Maxs[2], leaf.m_Maxs[1]);
  const BspModel model = m_File->ReadRecord<BspModel>(kLumpModels, 1);
  EXPECT_EQ(m_Map.m_Models[1].m_Mins[1], model.m_Mins[2]);
  EXPECT_EQ(m_Map.m_Models[1].m_Maxs[2], model.m_Maxs[1]);
  const BspNode node = m_File->ReadRecord<BspNode>(kLumpNodes, 2);
  EXPECT_EQ(m_Map.m_Tree.m_Nodes[2].m_Mins[1], node.m_Mins[1]);  // nodes are kept as stored
  const BspVertex vertex = m_File->ReadRecord<BspVertex>(kLumpVertices, 7);
  const BspVertex& loaded = m_Map.m_FileVertices[7];
  EXPECT_EQ(loaded.m_Position[0], vertex.m_Position[0]);
  EXPECT_EQ(loaded.m_Position[1], vertex.m_Position[2]);
  EXPECT_EQ(loaded.m_Position[2], vertex.m_Position[1]);
  EXPECT_EQ(loaded.m_TexCoord[1], -vertex.m_TexCoord[1]);
  EXPECT_EQ(loaded.m_Normal[1], vertex.m_Normal[1]);  // normals are kept as stored
  // The engine vertex is the first seven floats.
  const float* engine = m_Map.m_Mesh.Vertex(7);
  // Seven floats per vertex: position at 0 to 2, texture coordinates at 3 and 4, lightmap
  // coordinates at 5 and 6. The last component of each group is checked, which would show a
  // shifted layout.
  EXPECT_EQ(engine[1], loaded.m_Position[1]);
  EXPECT_EQ(engine[4], loaded.m_TexCoord[1]);
  EXPECT_EQ(engine[6], loaded.m_LightmapCoord[1]);
}

TEST(TextureKindTest, TheLastNameComponentDecides) {
  struct Case {
    const char* name;
    TextureKind kind;
  };
  // Both kinds of slash separate components. A bl_ on a folder does not count, a space in the path
  // does no harm, and an empty name is an ordinary texture.
  for (const Case& c :
       {Case{"textures/pellix/bl_glass.tga", kTextureBlended},
        Case{"textures\\base\\al_grate", kTextureAlpha}, Case{"textures/x/none", kTextureNone},
        Case{"textures/bl_dir/stone", kTextureNormal}, Case{"textures/a b/al_x", kTextureAlpha},
        Case{"", kTextureNormal}}) {
    EXPECT_EQ(TextureKindOf(c.name), c.kind) << c.name;
  }
}

TEST_F(BspConversionTest, EveryKindOfTextureIsInTheLevel) {
  std::set<TextureKind> kinds(m_Map.m_TextureKinds.begin(), m_Map.m_TextureKinds.end());
  // One level holding all four kinds lets the other tests meet each of them.
  EXPECT_EQ(kinds.size(), 4u);
  std::set<std::string> extensions;
  for (const std::string& name : m_Map.m_TextureNames)
    extensions.insert(name.substr(name.size() - 4));
  EXPECT_EQ(extensions, (std::set<std::string>{".jpg", ".tga"}));
}

TEST(LightmapBrighteningTest, FollowsTheTwoPassFormula) {
  struct Case {
    std::uint8_t in[3];
    std::uint8_t out[3];
  };
  // Worked by hand in exact arithmetic: pass 1 v = ch * 20 / 255 scaled down by the largest above
  // 1, pass 2 v = (ch + 120) / 255 likewise, each truncated back to bytes. Single-precision
  // rounding may land a whole-number product just below it, so one less is accepted.
  const Case cases[] = {
      {{0, 0, 0}, {120, 120, 120}},
      {{6, 6, 6}, {240, 240, 240}},     // 6 * 20 = 120; (120 + 120) / 255
      {{13, 13, 13}, {255, 255, 255}},  // saturated, then 375 / 375
      {{255, 0, 0}, {255, 81, 81}},     // (1, 0, 0), then (375, 120, 120) / 375
      {{12, 6, 0}, {255, 170, 85}},     // 240, 120, 0 -> 360, 240, 120 over 360
  };
  for (const Case& c : cases) {
    std::uint8_t rgb[3] = {c.in[0], c.in[1], c.in[2]};
    // Works in place. For (255, 0, 0) the second pass gives 120 / 375 * 255 = 81.6, cut to 81.
    BrightenLightmapPixel(rgb);
    for (int k = 0; k < 3; ++k) {
      // Accepts the exact value or one less. 240 / 360 * 255 is exactly 170, so the smallest
      // rounding error downwards truncates to 169.
      EXPECT_LE(rgb[k], c.out[k]);
      EXPECT_GE(rgb[k] + 1, c.out[k]);
    }
  }
}

TEST_F(BspConversionTest, FacesOfEveryTypeAndThePatchTessellation) {
  std::map<int, int> types;
  int withoutLightmap = 0;
  for (std::size_t i = 0; i < m_Map.m_FaceRecords.size(); ++i) {
    const BspFaceRecord& record = m_Map.m_FaceRecords[i];
    ASSERT_NE(m_Map.m_Faces[i], nullptr);
    ++types[record.m_Type];
    if (record.m_Lightmap < 0) {
      ++withoutLightmap;
      // A face without a lightmap points to the shared null texture, not to a null pointer, so
      // drawing code can bind it like any other.
      EXPECT_EQ(m_Map.m_Faces[i]->m_Lightmap, m_Map.m_NullTexture.get());
    }
    if (record.m_Type != kFacePatch) continue;
    // (w - 1) / 2 x (h - 1) / 2 blocks of 25 vertices and 96 indices.
    const int blocks = (record.m_PatchSize[0] - 1) / 2 * ((record.m_PatchSize[1] - 1) / 2);
    // With a single block, a mistake in stepping from one block to the next would go unseen.
    EXPECT_GT(blocks, 1);
    EXPECT_EQ(m_Map.m_Faces[i]->m_IndexCount, blocks * 96);
    // Tessellated vertices are appended after those of the file, so the file's own indices stay
    // valid.
    EXPECT_GE(m_Map.m_Faces[i]->m_BaseVertex, int(m_Map.m_FileVertices.size()));
  }
  EXPECT_EQ(types.size(), 4u);
  EXPECT_GT(withoutLightmap, 0);
  int patchVertices = 0;
  for (const BspFaceRecord& record : m_Map.m_FaceRecords) {
    if (record.m_Type == kFacePatch) {
      patchVertices += (record.m_PatchSize[0] - 1) / 2 * ((record.m_PatchSize[1] - 1) / 2) * 25;
    }
  }
  EXPECT_EQ(m_Map.m_Mesh.m_VertexCount, int(m_Map.m_FileVertices.size()) + patchVertices);
  // The vertex total is a multiple of 25, so dividing first is exact and gives the number of
  // blocks.
  EXPECT_EQ(m_Map.m_Mesh.m_IndexCount, int(m_Map.m_MeshVertices.size()) + patchVertices / 25 * 96);
}

TEST_F(BspConversionTest, APatchBlockPassesThroughItsCornersAndMiddle) {
  const BspFaceRecord* patch = nullptr;
  for (const BspFaceRecord& record : m_Map.m_FaceRecords) {
    // Any patch will do; without a break the last one is used.
    if (record.m_Type == kFacePatch) patch = &record;
  }
  ASSERT_NE(patch, nullptr);
  // Faces and face records run in parallel, so the record's position in its array is also the
  // face's index.
  const int base = m_Map.m_Faces[patch - m_Map.m_FaceRecords.data()]->m_BaseVertex;
  const int width = patch->m_PatchSize[0];
  // Control points are stored row by row, width to a row. They are read after the loader's
  // conversion, so they can be compared with the mesh directly.
  auto control = [&](int row, int column) {
    return m_Map.m_FileVertices[patch->m_FirstVertex + row * width + column].m_Position;
  };
  // First block: its corner samples are control points (0,0), (0,2), (2,0), (2,2).
  const struct {
    // Samples are numbered row * 5 + column, so 4 ends the first row, 20 starts the last and 24
    // ends it.
    int sample, row, column;
  } corners[] = {{0, 0, 0}, {4, 0, 2}, {20, 2, 0}, {24, 2, 2}};
  for (const auto& c : corners) {
    const float* tessellated = m_Map.m_Mesh.Vertex(base + c.sample);
    for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(tessellated[a], control(c.row, c.column)[a]);
  }
  // The middle sample is the quadratic mean 1/16 (P00 + 2 P01 + P02) ... of the nine points.
  const float* middle = m_Map.m_Mesh.Vertex(base + 12);
  // Sample 12 is row 2, column 2, halfway along both axes, where the quadratic weights are 1/4,
  // 1/2, 1/4. Multiplied together, a corner point counts 1/16, an edge point 1/8 and the centre
  // 1/4, which adds up to 1.
  const float weights[3] = {0.25f, 0.5f, 0.25f};
  for (int a = 0; a < 3; ++a) {
    float expected = 0;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) expected += weights[r] * weights[c] * control(r, c)[a];
    }
    EXPECT_NEAR(middle[a], expected, 1e-3f);
  }
}

}  // namespace
