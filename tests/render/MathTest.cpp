/*
 * Checks the vector, matrix, plane and ray arithmetic against small cases worked out by hand.
 * Matrices are column-major: elements 0 to 2, 4 to 6 and 8 to 10 are the images of the x, y and z
 * axes, and 12 to 14 the translation. Results that pass through a sine or a square root are
 * compared with a tolerance, plain copies and ones and zeros mostly exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/Math3D.h"

namespace {

constexpr float kPi = 3.14159265f;

void ExpectVector(const Vector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

// Transforms v as a point, so the translation is added. It spells out the layout itself instead of
// calling the library, so a transposed matrix cannot pass unnoticed.
Vector3 Apply(const Matrix4& m, const Vector3& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

TEST(MathTest, NormalizedHasUnitLengthAndKeepsDirection) {
  ExpectVector(Vector3(3, 0, 4).Normalized(), 0.6f, 0, 0.8f);
  EXPECT_NEAR(Vector3(-2, 7, 1).Normalized().Length(), 1.0f, 1e-6f);
}

TEST(MathTest, SetRotationNormalisesTheAxisFirst) {
  Matrix4 m;
  // The axis has length 2. Used as it is, it would distort the matrix instead of giving a pure
  // quarter turn.
  m.SetRotation(Vector3(0, 0, 2), kPi / 2);
  ExpectVector(Apply(m, Vector3(1, 0, 0)), 0, 1, 0);
  ExpectVector(Apply(m, Vector3(0, 1, 0)), -1, 0, 0);
  EXPECT_EQ(m[15], 1.0f);
  EXPECT_EQ(m[12], 0.0f);
}

TEST(MathTest, MakeRotationAboutAnArbitraryAxisKeepsTheAxisAndIsOrthonormal) {
  Vector3 axis(1, 2, 3);
  Matrix4 m = MakeRotation(axis, 0.7f);
  ExpectVector(Apply(m, axis), 1, 2, 3);
  Vector3 x(m[0], m[1], m[2]), y(m[4], m[5], m[6]), z(m[8], m[9], m[10]);
  EXPECT_NEAR(x.Dot(y), 0, 1e-6f);
  EXPECT_NEAR(y.Dot(z), 0, 1e-6f);
  ExpectVector(x.Cross(y), z.x, z.y, z.z);  // a rotation, not a reflection
}

TEST(MathTest, IdentityHasOnesOnTheDiagonalOnly) {
  Matrix4 m;
  // Filling with 7 first exposes any element that SetIdentity fails to write.
  for (float& value : m.m) value = 7;
  m.SetIdentity();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
}

TEST(MathTest, RotateAxesByZeroChangesNothing) {
  Matrix4 m = MakeRotation(Vector3(1, 1, 0), 0.3f);
  m[12] = 5;
  Matrix4 before = m;
  m.RotateAxes(0, 0, 0);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], before[i]) << i;
}

TEST(MathTest, RotateAxesTurnsAboutXThenYThenZAndKeepsTheTranslation) {
  Matrix4 m;
  m.SetIdentity();
  m[13] = 4;
  m.RotateAxes(kPi / 2, 0, 0);
  ExpectVector(Vector3(m[4], m[5], m[6]), 0, 0, 1);  // y axis about x
  m.SetIdentity();
  m.RotateAxes(0, kPi / 2, 0);
  ExpectVector(Vector3(m[0], m[1], m[2]), 0, 0, -1);  // x axis about y
  m.SetIdentity();
  m.RotateAxes(0, 0, kPi / 2);
  ExpectVector(Vector3(m[0], m[1], m[2]), 0, 1, 0);  // x axis about z
  // The order matters: x first, then y.
  m.SetIdentity();
  m.RotateAxes(kPi / 2, kPi / 2, 0);
  // The turn about x takes the y axis to +z, and the turn about y takes that to +x. In the
  // opposite order it would end at +z.
  ExpectVector(Vector3(m[4], m[5], m[6]), 1, 0, 0);
  EXPECT_EQ(m[13], 0.0f);
}

TEST(MathTest, ScaleAxesScalesEachAxisImage) {
  Matrix4 m;
  m.SetIdentity();
  m[12] = 1;
  m.ScaleAxes(2, 3, 4);
  EXPECT_EQ(m[0], 2);
  EXPECT_EQ(m[5], 3);
  EXPECT_EQ(m[10], 4);
  EXPECT_EQ(m[12], 1);
}

TEST(PlaneTest, FromPointsGivesTheNormalOfTheirWindingAndTheDistance) {
  Plane plane;
  // The edges from the first point are (0, 0, 1) and (1, 0, 0); their cross product is (0, 1, 0).
  // With y = 2 on the plane, d is -2.
  plane.FromPoints(Vector3(0, 2, 0), Vector3(0, 2, 1), Vector3(1, 2, 0));
  ExpectVector(Vector3(plane.a, plane.b, plane.c), 0, 1, 0);
  EXPECT_NEAR(plane.d, -2, 1e-6f);
}

TEST(PlaneTest, NormalizeScalesAllFourNumbers) {
  // The normal (0, 3, 4) has length 5. The distance must be divided too, 10 / 5 = 2, or the plane
  // would move.
  Plane plane{0, 3, 4, 10};
  plane.Normalize();
  EXPECT_FLOAT_EQ(plane.b, 0.6f);
  EXPECT_FLOAT_EQ(plane.c, 0.8f);
  EXPECT_FLOAT_EQ(plane.d, 2.0f);
}

TEST(PlaneTest, ClassifyHasAToleranceOfOneThousandth) {
  Plane plane{0, 1, 0, 0};
  const struct {
    float y;
    int side;
  } cases[] = {{0.0005f, Plane::kOnPlane},
               {0.002f, Plane::kInFront},
               {-0.0005f, Plane::kOnPlane},
               {-0.002f, Plane::kBehind},
               {0.0f, Plane::kOnPlane}};
  for (const auto& c : cases) EXPECT_EQ(plane.Classify(Vector3(5, c.y, -3)), c.side) << c.y;
}

TEST(PlaneTest, IntersectSegmentFindsWhereTheLineCrosses) {
  Plane plane{0, 0, 1, -2};  // z = 2
  Vector3 hit;
  // The ends lie at signed distances -2 and 2, so the crossing is halfway. In the second call they
  // are 1 and 2, which puts it one segment length before the start.
  plane.IntersectSegment(hit, Vector3(1, 1, 0), Vector3(3, 5, 4));
  ExpectVector(hit, 2, 3, 2);
  plane.IntersectSegment(hit, Vector3(0, 0, 3), Vector3(0, 0, 4));  // beyond the end: the line
  ExpectVector(hit, 0, 0, 2);
}

TEST(RayHitsSphereTest, CasesAheadInsideBehindAndMissing) {
  // The directions have unit length. The grazing ray passes at a distance of exactly one radius
  // and counts as a hit; a sphere on the line but behind the origin does not.
  const struct {
    const char* name;
    Vector3 origin, direction, centre;
    float radius;
    bool hits;
  } cases[] = {
      {"ahead", {0, 0, 0}, {0, 0, 1}, {0, 0, 10}, 1, true},
      {"origin inside", {0, 0, 10}, {0, 0, 1}, {0, 0, 10}, 1, true},
      {"entirely behind", {0, 0, 0}, {0, 0, 1}, {0, 0, -10}, 1, false},
      {"passes beside", {0, 0, 0}, {0, 0, 1}, {3, 0, 10}, 1, false},
      {"grazes", {0, 0, 0}, {0, 0, 1}, {1, 0, 10}, 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RayHitsSphere(c.origin, c.direction, c.centre, c.radius), c.hits) << c.name;
  }
}

}  // namespace
