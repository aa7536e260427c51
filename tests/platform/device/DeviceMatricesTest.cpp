// The device's matrix helpers and matrix stack against matrices worked out by hand for row
// vectors in a left-handed space with depth 0..1.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/DeviceMatrices.h"
#include "platform/device/MatrixStack.h"

namespace platform {
namespace {

struct Point4 {
  float x, y, z, w;
};

// (x, y, z, 1) · m
Point4 Transform(const DeviceMatrix& m, float x, float y, float z) {
  const float in[4] = {x, y, z, 1};
  float out[4] = {};
  for (int column = 0; column < 4; ++column) {
    for (int k = 0; k < 4; ++k) out[column] += in[k] * m.m[4 * k + column];
  }
  return {out[0], out[1], out[2], out[3]};
}

void ExpectMatrix(const DeviceMatrix& actual, const float (&expected)[16]) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected[i], 1e-5f) << "element " << i;
}

struct LookAtCase {
  const char* name;
  DeviceVector eye, at, up;
  float expected[16];
};

TEST(DeviceMatricesTest, LookAtMatchesHandWorkedViews) {
  const LookAtCase cases[] = {
      // From -z towards the origin: only the eye's distance remains, as a depth of 10.
      {"from -z",
       {0, 0, -10},
       {0, 0, 0},
       {0, 1, 0},
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1}},
      // From +x looking along -x: world +z is on the viewer's right, world -x is ahead.
      {"from +x",
       {10, 0, 0},
       {0, 0, 0},
       {0, 1, 0},
       {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 10, 1}},
      // From above looking down with +z as up: world +z is the view's y, world -y is ahead.
      {"from +y",
       {0, 5, 0},
       {0, 0, 0},
       {0, 0, 1},
       {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 5, 1}},
  };
  for (const LookAtCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectMatrix(LookAtLeftHanded(c.eye, c.at, c.up), c.expected);
  }
}

TEST(DeviceMatricesTest, PerspectiveMapsNearToZeroAndFarToOne) {
  // 90 degrees, aspect 2, near 1, far 11: y scale 1, x scale 0.5, depth scale 11 / 10.
  const DeviceMatrix p = PerspectiveFovLeftHanded(1.5707964f, 2.0f, 1.0f, 11.0f);
  ExpectMatrix(p, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0});
  const struct { float depth, expected; } depths[] = {{1.0f, 0.0f}, {11.0f, 1.0f}, {2.0f, 0.55f}};
  for (const auto& d : depths) {
    const Point4 clip = Transform(p, 0, 0, d.depth);
    EXPECT_FLOAT_EQ(clip.w, d.depth);
    EXPECT_NEAR(clip.z / clip.w, d.expected, 1e-6f) << "depth " << d.depth;
  }
}

TEST(DeviceMatricesTest, OrthoOffCenterMapsTheBoxOntoClipSpace) {
  const DeviceMatrix window = OrthoOffCenterLeftHanded(0, 800, 0, 600, 0, 1);
  ExpectMatrix(window, {0.0025f, 0, 0, 0, 0, 1 / 300.0f, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1});
  const DeviceMatrix centred = OrthoOffCenterLeftHanded(-400, 400, -300, 300, -10, 10);
  ExpectMatrix(centred, {0.0025f, 0, 0, 0, 0, 1 / 300.0f, 0, 0, 0, 0, 0.05f, 0, 0, 0, 0.5f, 1});
  const Point4 corner = Transform(centred, 400, -300, 10);
  EXPECT_FLOAT_EQ(corner.x, 1);
  EXPECT_FLOAT_EQ(corner.y, -1);
  EXPECT_FLOAT_EQ(corner.z, 1);
}

TEST(DeviceMatricesTest, AxisRotationTurnsAxesAsOpenGLDoes) {
  const float quarter = 1.5707964f;
  const struct {
    const char* name;
    DeviceVector axis;
    float x, y, z;  // the point turned
    float ex, ey, ez;
  } cases[] = {
      {"z turns x to y", {0, 0, 1}, 1, 0, 0, 0, 1, 0},
      {"y turns z to x", {0, 1, 0}, 0, 0, 1, 1, 0, 0},
      {"x turns y to z", {1, 0, 0}, 0, 1, 0, 0, 0, 1},
      {"unnormalised axis", {0, 0, 5}, 0, 1, 0, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Point4 p = Transform(AxisRotationMatrix(c.axis, quarter), c.x, c.y, c.z);
    EXPECT_NEAR(p.x, c.ex, 1e-6f);
    EXPECT_NEAR(p.y, c.ey, 1e-6f);
    EXPECT_NEAR(p.z, c.ez, 1e-6f);
  }
}

TEST(MatrixStackTest, LocalOperationsActOnVerticesFirst) {
  MatrixStack stack;
  stack.TranslateLocal(5, 0, 0);
  stack.ScaleLocal(2, 2, 2);  // on the vertex side: scales before the translation
  const Point4 p = Transform(stack.Top(), 1, 0, 0);
  EXPECT_FLOAT_EQ(p.x, 7);
  stack.RotateAxisLocal({0, 0, 1}, 1.5707964f);  // turns first, then scales and moves
  const Point4 q = Transform(stack.Top(), 1, 0, 0);
  EXPECT_NEAR(q.x, 5, 1e-5f);
  EXPECT_NEAR(q.y, 2, 1e-5f);
}

TEST(MatrixStackTest, PopRestoresThePushedMatrixAndKeepsTheLastOne) {
  MatrixStack stack;
  stack.LoadMatrix(TranslationMatrix(1, 2, 3));
  const DeviceMatrix saved = stack.Top();
  stack.Push();
  stack.TranslateLocal(4, 5, 6);
  stack.LoadIdentity();
  EXPECT_EQ(stack.Depth(), 2);
  stack.Pop();
  ExpectMatrix(stack.Top(), saved.m);
  stack.Pop();  // the last matrix stays
  EXPECT_EQ(stack.Depth(), 1);
  ExpectMatrix(stack.Top(), saved.m);
}

}  // namespace
}  // namespace platform
