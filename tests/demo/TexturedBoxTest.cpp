#include <gtest/gtest.h>

#include <vector>

#include "demo/fakes/RecordingRenderer.h"
#include "demo/toolkit/SceneToolkit.h"
#include "render/IndexedVertexArray.h"
#include "render/VertexFormat.h"

namespace {

// One vertex as the box's faces list it: position, outward normal, texture coordinates.
struct BoxVertex {
  float position[3];
  float normal[3];
  float texture[2];
};

// A 2 x 4 x 6 box (half sizes 1, 2, 3) with tile counts (1, 1, 1): every face, in the faces'
// order +z, -z, +y, -y, -x, +x, shows the whole texture once, corners (0, 0) to (1, 1).
const BoxVertex kUnitTiledBox[24] = {
    {{-1, -2, 3}, {0, 0, 1}, {0, 0}},   {{1, -2, 3}, {0, 0, 1}, {1, 0}},
    {{1, 2, 3}, {0, 0, 1}, {1, 1}},     {{-1, 2, 3}, {0, 0, 1}, {0, 1}},
    {{1, 2, -3}, {0, 0, -1}, {1, 1}},   {{1, -2, -3}, {0, 0, -1}, {1, 0}},
    {{-1, -2, -3}, {0, 0, -1}, {0, 0}}, {{-1, 2, -3}, {0, 0, -1}, {0, 1}},
    {{1, 2, 3}, {0, 1, 0}, {1, 1}},     {{1, 2, -3}, {0, 1, 0}, {1, 0}},
    {{-1, 2, -3}, {0, 1, 0}, {0, 0}},   {{-1, 2, 3}, {0, 1, 0}, {0, 1}},
    {{-1, -2, 3}, {0, -1, 0}, {0, 1}},  {{-1, -2, -3}, {0, -1, 0}, {0, 0}},
    {{1, -2, -3}, {0, -1, 0}, {1, 0}},  {{1, -2, 3}, {0, -1, 0}, {1, 1}},
    {{-1, -2, 3}, {-1, 0, 0}, {1, 0}},  {{-1, 2, 3}, {-1, 0, 0}, {1, 1}},
    {{-1, 2, -3}, {-1, 0, 0}, {0, 1}},  {{-1, -2, -3}, {-1, 0, 0}, {0, 0}},
    {{1, -2, -3}, {1, 0, 0}, {0, 0}},   {{1, 2, -3}, {1, 0, 0}, {0, 1}},
    {{1, 2, 3}, {1, 0, 0}, {1, 1}},     {{1, -2, 3}, {1, 0, 0}, {1, 0}},
};

constexpr int kBoxFormat = kVertexPosition | kVertexNormal | kVertexTexture0;

class TexturedBoxTest : public testing::Test {
 protected:
  const RecordedMesh& Build(float tileX, float tileY, float tileZ) {
    BuildTexturedBox(m_Mesh, 2.0f, 4.0f, 6.0f, tileX, tileY, tileZ);
    EXPECT_EQ(m_Factory.m_Meshes.size(), 1u) << "one vertex buffer";
    return m_Factory.m_Meshes.back();
  }

  RecordingResourceFactory m_Factory;
  IndexedVertexArray m_Mesh;
};

TEST_F(TexturedBoxTest, TilesOfOneMapTheWholeTextureOnceOntoEveryFace) {
  const RecordedMesh& mesh = Build(1, 1, 1);
  EXPECT_EQ(mesh.format, kBoxFormat);
  EXPECT_EQ(mesh.primitive, kTriangleList);
  ASSERT_EQ(mesh.vertexCount, 24);
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(testing::Message() << "vertex " << i);
    const BoxVertex& expected = kUnitTiledBox[i];
    const float* v = mesh.Vertex(i);
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(v[k], expected.position[k]);
      EXPECT_FLOAT_EQ(v[3 + k], expected.normal[k]);
    }
    EXPECT_FLOAT_EQ(v[6], expected.texture[0]);
    EXPECT_FLOAT_EQ(v[7], expected.texture[1]);
  }
  // Two triangles a face: k, k+1, k+2 and k+3, k, k+2 over the face's first vertex k.
  std::vector<unsigned int> indices;
  for (unsigned int k = 0; k < 24; k += 4) {
    for (unsigned int offset : {0u, 1u, 2u, 3u, 0u, 2u}) indices.push_back(k + offset);
  }
  EXPECT_EQ(mesh.indices, indices);
}

// Each face repeats the texture by the counts along its own two axes, growing from 0 at the
// face's low edge to the count at its high edge: x and y on the z faces, x and z on the y faces,
// z and y on the x faces.
TEST_F(TexturedBoxTest, EachFaceRepeatsTheTextureByTheCountsOfItsOwnAxes) {
  enum Axis { kX, kY, kZ };
  struct Case {
    const char* faces;
    int firstVertex;
    Axis uAxis, vAxis;
  };
  const Case cases[] = {{"+z", 0, kX, kY},  {"-z", 4, kX, kY},  {"+y", 8, kX, kZ},
                        {"-y", 12, kX, kZ}, {"-x", 16, kZ, kY}, {"+x", 20, kZ, kY}};
  const float tiles[3] = {2, 3, 4};
  const float half[3] = {1, 2, 3};
  const RecordedMesh& mesh = Build(tiles[kX], tiles[kY], tiles[kZ]);
  ASSERT_EQ(mesh.vertexCount, 24);
  for (const Case& c : cases) {
    for (int i = c.firstVertex; i < c.firstVertex + 4; ++i) {
      SCOPED_TRACE(testing::Message() << c.faces << " face, vertex " << i);
      const float* v = mesh.Vertex(i);
      const float u = tiles[c.uAxis] * (v[c.uAxis] + half[c.uAxis]) / (2 * half[c.uAxis]);
      const float w = tiles[c.vAxis] * (v[c.vAxis] + half[c.vAxis]) / (2 * half[c.vAxis]);
      EXPECT_FLOAT_EQ(v[6], u);
      EXPECT_FLOAT_EQ(v[7], w);
    }
  }
}

}  // namespace
