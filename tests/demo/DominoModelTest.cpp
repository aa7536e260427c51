#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "demo/fakes/RecordingRenderer.h"
#include "demo/toolkit/DominoModel.h"
#include "render/VertexFormat.h"

namespace {

// A piece of width 1.5: half thickness 0.1875, half width 0.75, half height 1.5. Each quad is the
// unit quad (strip order (1, -1), (-1, -1), (1, 1), (-1, 1)) scaled, turned right-handed about
// its axis and moved; worked out by hand, corner by corner, in strip order.
struct QuadCase {
  const char* name;
  float corners[4][3];
  float normal[3];
};

const QuadCase kQuads[] = {
    {"back",
     {{0.75f, -1.5f, -0.1875f},
      {-0.75f, -1.5f, -0.1875f},
      {0.75f, 1.5f, -0.1875f},
      {-0.75f, 1.5f, -0.1875f}},
     {0, 0, 1}},
    {"left",  // y by +90 degrees: (x, y, z) -> (z, y, -x)
     {{-0.75f, -1.5f, -0.1875f},
      {-0.75f, -1.5f, 0.1875f},
      {-0.75f, 1.5f, -0.1875f},
      {-0.75f, 1.5f, 0.1875f}},
     {1, 0, 0}},
    {"right",  // y by -90 degrees: (x, y, z) -> (-z, y, x)
     {{0.75f, -1.5f, 0.1875f},
      {0.75f, -1.5f, -0.1875f},
      {0.75f, 1.5f, 0.1875f},
      {0.75f, 1.5f, -0.1875f}},
     {-1, 0, 0}},
    {"top",  // x by +90 degrees: (x, y, z) -> (x, -z, y)
     {{0.75f, 1.5f, -0.1875f},
      {-0.75f, 1.5f, -0.1875f},
      {0.75f, 1.5f, 0.1875f},
      {-0.75f, 1.5f, 0.1875f}},
     {0, -1, 0}},
    {"bottom",  // x by -90 degrees: (x, y, z) -> (x, z, -y)
     {{0.75f, -1.5f, 0.1875f},
      {-0.75f, -1.5f, 0.1875f},
      {0.75f, -1.5f, -0.1875f},
      {-0.75f, -1.5f, -0.1875f}},
     {0, 1, 0}},
    {"upper",  // y by a half turn: (x, y, z) -> (-x, y, -z)
     {{-0.75f, 0.0f, 0.1875f},
      {0.75f, 0.0f, 0.1875f},
      {-0.75f, 1.5f, 0.1875f},
      {0.75f, 1.5f, 0.1875f}},
     {0, 0, -1}},
    {"lower",
     {{-0.75f, -1.5f, 0.1875f},
      {0.75f, -1.5f, 0.1875f},
      {-0.75f, 0.0f, 0.1875f},
      {0.75f, 0.0f, 0.1875f}},
     {0, 0, -1}},
};

// The unit quad's texture coordinates in strip order: the die image inset by 5% on each side.
constexpr float kStripTexture[4][2] = {
    {0.05f, 0.05f}, {0.95f, 0.05f}, {0.05f, 0.95f}, {0.95f, 0.95f}};

constexpr int kQuadFormat = kVertexPosition | kVertexNormal | kVertexTexture0;

bool Near(float a, float b) {
  return std::fabs(a - b) < 1e-5f;
}

bool IsQuad(const RecordedMesh& mesh, const QuadCase& quad) {
  if (mesh.format != kQuadFormat || mesh.primitive != kTriangleStrip || mesh.vertexCount != 4) {
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    const float* v = mesh.Vertex(i);  // position, normal, texture
    for (int k = 0; k < 3; ++k) {
      if (!Near(v[k], quad.corners[i][k]) || !Near(v[3 + k], quad.normal[k])) return false;
    }
    if (!Near(v[6], kStripTexture[i][0]) || !Near(v[7], kStripTexture[i][1])) return false;
  }
  return true;
}

std::string QuadName(const RecordedMesh& mesh) {
  for (const QuadCase& quad : kQuads) {
    if (IsQuad(mesh, quad)) return quad.name;
  }
  return "unexpected mesh";
}

const char* const kFaceFiles[] = {"dice/zero.bmp",  "dice/one.bmp",  "dice/two.bmp",
                                  "dice/three.bmp", "dice/four.bmp", "dice/five.bmp",
                                  "dice/six.bmp"};

class DominoModelTest : public testing::Test {
 protected:
  DominoModelTest() { m_Factory.NameMesh = QuadName; }

  RecordingResourceFactory m_Factory;
};

TEST_F(DominoModelTest, LoadsTheSevenDieFacesInOrderAndBuildsEachQuadOnce) {
  DominoModel model(1.5f);
  std::vector<std::string> loads;
  for (const char* file : kFaceFiles) loads.push_back(std::string("load ") + file);
  EXPECT_EQ(m_Factory.m_Events, loads);

  ASSERT_EQ(m_Factory.m_Meshes.size(), std::size(kQuads));
  for (const QuadCase& quad : kQuads) {
    int built = 0;
    for (const RecordedMesh& mesh : m_Factory.m_Meshes) built += IsQuad(mesh, quad);
    EXPECT_EQ(built, 1) << quad.name;
  }
}

// Five sides in the blank face, then each front half in its die face, the value taken modulo 7:
// a value of 0 (or 7, 14, ...) shows the blank face.
TEST_F(DominoModelTest, DrawsTheSidesBlankAndEachFrontHalfInItsDieFace) {
  struct Case {
    int upper, lower;
    const char* upperFile;
    const char* lowerFile;
  };
  const Case cases[] = {
      {3, 5, "dice/three.bmp", "dice/five.bmp"}, {6, 1, "dice/six.bmp", "dice/one.bmp"},
      {0, 2, "dice/zero.bmp", "dice/two.bmp"},   {4, 0, "dice/four.bmp", "dice/zero.bmp"},
      {7, 13, "dice/zero.bmp", "dice/six.bmp"},  {32767, 22, "dice/zero.bmp", "dice/one.bmp"}};
  DominoModel model(1.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "faces " << c.upper << ", " << c.lower);
    m_Factory.m_Events.clear();
    model.Draw(c.upper, c.lower);
    const std::vector<std::string> expected = {"bind dice/zero.bmp",
                                               "draw back",
                                               "draw left",
                                               "draw right",
                                               "draw top",
                                               "draw bottom",
                                               std::string("bind ") + c.upperFile,
                                               "draw upper",
                                               std::string("bind ") + c.lowerFile,
                                               "draw lower"};
    EXPECT_EQ(m_Factory.m_Events, expected);
  }
}

}  // namespace
