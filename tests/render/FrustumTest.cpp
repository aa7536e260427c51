#include <gtest/gtest.h>

#include <cmath>

#include "render/Math3D.h"
#include "render/PickRay.h"
#include "render/ViewFrustum.h"

namespace {

// OpenGL's perspective projection (as gluPerspective makes it) in the shared memory order.
Matrix4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  float f = 1.0f / std::tan(fovDegrees * 0.017453292f / 2);
  Matrix4 m;
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
  m[11] = -1;
  m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  return m;
}

Matrix4 Identity() {
  Matrix4 m;
  m.SetIdentity();
  return m;
}

// A view that moves the world by -eye (an eye at `eye` looking down OpenGL's -z).
Matrix4 Translation(const Vector3& eye) {
  Matrix4 m = Identity();
  m[12] = -eye.x;
  m[13] = -eye.y;
  m[14] = -eye.z;
  return m;
}

class FrustumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExtractFrustumPlanes(Perspective(60, 4.0f / 3.0f, 5, 3000), Identity(), m_Planes);
  }
  bool Visible(Vector3 boxMin, Vector3 boxMax) const {
    return BoxInFrustum(m_Planes, boxMin, boxMax);
  }
  Plane m_Planes[6];
};

TEST_F(FrustumTest, PlanesAreNormalisedAndFaceIntoTheViewVolume) {
  Vector3 inside(0, 0, -100);
  for (const Plane& plane : m_Planes) {
    EXPECT_NEAR(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c, 1.0f, 1e-5f);
    EXPECT_GT(plane.Distance(inside), 0.0f);
  }
  // In the order right, left, bottom, top, far, near.
  EXPECT_LT(m_Planes[0].a, 0.0f);
  EXPECT_GT(m_Planes[1].a, 0.0f);
  EXPECT_GT(m_Planes[2].b, 0.0f);
  EXPECT_LT(m_Planes[3].b, 0.0f);
  EXPECT_NEAR(m_Planes[4].Distance(Vector3(0, 0, -3000)), 0.0f, 0.5f);
  EXPECT_NEAR(m_Planes[5].Distance(Vector3(0, 0, -5)), 0.0f, 1e-3f);
}

TEST_F(FrustumTest, BoxesInsideBehindBeyondAndAroundTheEye) {
  EXPECT_TRUE(Visible({-1, -1, -101}, {1, 1, -99}));
  EXPECT_FALSE(Visible({-1, -1, 50}, {1, 1, 60}));        // entirely behind the camera
  EXPECT_FALSE(Visible({-1, -1, -5000}, {1, 1, -4000}));  // beyond the far plane
  EXPECT_FALSE(Visible({500, -1, -101}, {600, 1, -99}));  // off to the right
  EXPECT_TRUE(Visible({-10, -10, -10}, {10, 10, 10}));    // contains the eye
  EXPECT_TRUE(Visible({50, -1, -101}, {500, 1, -99}));    // straddles the right plane
}

TEST_F(FrustumTest, ACornerExactlyOnAPlaneCountsAsOutside) {
  Plane planes[6];
  for (Plane& plane : planes) plane = {0, 0, 0, 1};  // every point in front
  planes[2] = {0, 1, 0, 0};                          // y > 0
  EXPECT_FALSE(BoxInFrustum(planes, Vector3(-1, -1, -1), Vector3(1, 0, 1)));
  EXPECT_TRUE(BoxInFrustum(planes, Vector3(-1, -1, -1), Vector3(1, 0.001f, 1)));
}

TEST_F(FrustumTest, TheViewMatrixMovesTheVolumeWithTheEye) {
  ExtractFrustumPlanes(Perspective(60, 4.0f / 3.0f, 5, 3000), Translation({0, 0, 500}), m_Planes);
  EXPECT_TRUE(Visible({-1, -1, 399}, {1, 1, 401}));
  EXPECT_FALSE(Visible({-1, -1, 510}, {1, 1, 520}));
}

TEST(PickRayTest, CentreOfTheWindowLooksAlongTheViewDirectionFromTheEye) {
  // OpenGL: the camera mirrors z, so an eye at (0, 0, -50) looking at the origin along +z has the
  // view matrix scale(1, 1, -1) then a translation by -50 along OpenGL's z.
  Matrix4 view = Identity();
  view[10] = -1;
  view[14] = -50;
  Vector3 origin, direction;
  ComputePickRay(400, 300, 800, 600, 60, view, +1.0f, origin, direction);
  EXPECT_NEAR(origin.x, 0, 1e-4f);
  EXPECT_NEAR(origin.y, 0, 1e-4f);
  EXPECT_NEAR(origin.z, -50, 1e-4f);
  EXPECT_NEAR(direction.x, 0, 1e-5f);
  EXPECT_NEAR(direction.y, 0, 1e-5f);
  EXPECT_NEAR(direction.z, 1, 1e-5f);
}

TEST(PickRayTest, PixelsRightAndUpBendTheRayThatWayWithTheFixedFourToThreeAspect) {
  Matrix4 view = Identity();
  view[10] = -1;
  Vector3 origin, direction;
  // The right edge of a 4:3 window at 60 degrees: tan(30) * 4/3 sideways per unit forward.
  ComputePickRay(800, 300, 800, 600, 60, view, +1.0f, origin, direction);
  EXPECT_NEAR(direction.x / direction.z, std::tan(0.5235988f) * 1.3333334f, 1e-4f);
  ComputePickRay(400, 600, 800, 600, 60, view, +1.0f, origin, direction);
  EXPECT_NEAR(direction.y / direction.z, std::tan(0.5235988f), 1e-4f);
  // A 2:1 window keeps the 4:3 factor.
  ComputePickRay(1000, 250, 1000, 500, 60, view, +1.0f, origin, direction);
  EXPECT_NEAR(direction.x / direction.z, std::tan(0.5235988f) * 1.3333334f, 1e-4f);
  EXPECT_NEAR(direction.Length(), 1.0f, 1e-6f);
}

// A minimised window has a client area of zero width or height; a pick held across it must not
// turn into NaN.
TEST(PickRayTest, EmptyClientAreaGivesTheCentreRay) {
  Matrix4 view = Identity();
  view[10] = -1;
  const int sizes[][2] = {{0, 0}, {0, 600}, {800, 0}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
    Vector3 origin, direction;
    ComputePickRay(0, 0, size[0], size[1], 60, view, +1.0f, origin, direction);
    EXPECT_NEAR(direction.x, 0, 1e-5f);
    EXPECT_NEAR(direction.y, 0, 1e-5f);
    EXPECT_NEAR(direction.z, 1, 1e-5f);
  }
}

TEST(PickRayTest, DirectThreeDimensionalViewUsesTheOtherDepthSign) {
  Vector3 origin, direction;
  ComputePickRay(400, 300, 800, 600, 60, Identity(), -1.0f, origin, direction);
  EXPECT_NEAR(direction.z, 1, 1e-5f);
}

}  // namespace
