// Levels that ask for more memory than any level needs end in a fatal error naming the file,
// before the memory is taken.

#include <string>

#include "kernel/FatalError.h"
#include "level/BspMap.h"
#include "level/LevelFixture.h"
#include "physics/collision/MeshGeometry.h"

namespace {

class LevelBoundsTest : public LevelFixture {
 protected:
  // The fatal error's text, or "" when there was none.
  template <typename Step>
  static std::string FatalOf(Step step) {
    try {
      step();
    } catch (const FatalError& error) {
      return error.what();
    }
    return "";
  }
  std::vector<std::uint8_t> WithEntityText(const std::string& text) const {
    BspFileEditor file(GeneratedLevelBytes());
    file.ReplaceLump(kLumpEntities, std::vector<std::uint8_t>(text.begin(), text.end()));
    return file.m_Bytes;
  }
  BspMap m_Map;
};

TEST_F(LevelBoundsTest, EntityTextBeyondItsBoundsIsFatal) {
  std::string many;
  for (int i = 0; i < 4097; ++i) many += "{}";
  std::string pairs = "{";
  for (int i = 0; i < 65537; ++i) pairs += "\"k\"\"v\"";
  pairs += "}";
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      // Twenty million delimiters once made the loader ask for 3 GB of tokens.
      {"text", std::string((1 << 20) + 1, '}'),
       "BSP file big.bsp holds 1048577 bytes of entity text, more than the 1048576 a level may"},
      {"entities", many, "BSP file big.bsp holds more than the 4096 entities a level may"},
      {"pairs", pairs,
       "BSP file big.bsp holds more than the 65536 entity keys and values a level may"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("big.bsp", WithEntityText(c.text));
    EXPECT_EQ(FatalOf([&] { m_Map.Load("big.bsp"); }), c.error);
  }
}

TEST_F(LevelBoundsTest, EntityTextAtItsBoundsLoads) {
  std::string text = "{\"classname\" \"info_player_deathmatch\" \"origin\" \"1 2 3\"}";
  for (int i = 1; i < 4096; ++i) text += "{}";
  text.resize(1 << 20, ' ');
  WriteFile("full.bsp", WithEntityText(text));
  EXPECT_EQ(FatalOf([&] { m_Map.Load("full.bsp"); }), "");
  EXPECT_EQ(m_Map.m_Entities.size(), 4096u);
}

TEST_F(LevelBoundsTest, PolygonsSharingOneHugeVertexRangeAreFatalForThePhysicsMesh) {
  BspFileEditor file(GeneratedLevelBytes());
  const int faces = file.Length(kLumpFaces) / 104;
  int polygons = 0;
  for (int i = 0; i < faces; ++i) {
    polygons += file.ReadRecord<BspFaceRecord>(kLumpFaces, i).m_Type == kFacePolygon;
  }
  ASSERT_GT(polygons, 0);
  // The level's vertices repeated until every polygon spanning all of them makes far more
  // triangles than the bound.
  const std::vector<std::uint8_t> original = file.Lump(kLumpVertices);
  std::vector<std::uint8_t> repeated;
  while (repeated.size() / 44 < std::size_t(1 << 18) / polygons + 3) {
    repeated.insert(repeated.end(), original.begin(), original.end());
  }
  file.ReplaceLump(kLumpVertices, repeated);
  const int vertices = int(repeated.size() / 44);
  long triangles = 0;
  for (int i = 0; i < faces; ++i) {
    BspFaceRecord face = file.ReadRecord<BspFaceRecord>(kLumpFaces, i);
    if (face.m_Type != kFacePolygon) continue;
    // Without mesh vertices a polygon is a fan over its vertex range.
    face.m_FirstVertex = 0;
    face.m_VertexCount = vertices;
    face.m_FirstMeshVertex = 0;
    face.m_MeshVertexCount = 0;
    file.WriteRecord(kLumpFaces, i, face);
    triangles += vertices - 2;
  }
  ASSERT_GT(triangles, 1 << 18);
  WriteFile("spanning.bsp", file.m_Bytes);
  ASSERT_EQ(FatalOf([&] { m_Map.Load("spanning.bsp"); }), "");
  MeshGeometry mesh;
  EXPECT_EQ(FatalOf([&] { m_Map.AddPolygonsToMesh(mesh); }),
            "BSP file spanning.bsp gives more than the 262144 physics triangles a level may");
}

}  // namespace
