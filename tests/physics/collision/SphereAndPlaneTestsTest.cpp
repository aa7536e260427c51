/*
 * Pins down the contacts reported for sphere-sphere, sphere-box, plane-sphere and box-plane pairs.
 * Each test places its shapes through the fixture and calls Collide, which returns whether they
 * touch and leaves the details in m_Info, so the contact fields are read only after a true return.
 * A negative distance is a penetration depth, and the normal points from shapeB towards shapeA
 * even where the pair was passed the other way round.
 */
#include <cmath>
#include <ostream>

#include "physics/collision/BoundsOverlap.h"
#include "physics/collision/CollisionFixture.h"
#include "physics/collision/CollisionTest.h"

namespace {

using SphereSphereTestTest = CollisionFixture;

// The centres are 2 apart and the radii add up to 2. The bounds check counts that equality as
// overlap while the exact test needs real penetration, so the pair passes one and fails the other.
TEST_F(SphereSphereTestTest, SpheresWhoseSurfacesJustTouchMakeNoContact) {
  BodyShape* a = SphereShape(1.0f, {2, 0, 0});
  BodyShape* b = SphereShape(1.0f, {0, 0, 0});
  EXPECT_TRUE(BoundsOverlap(PlaceShape(a), PlaceShape(b)));
  EXPECT_FALSE(Collide(a, b));
}

TEST_F(SphereSphereTestTest, OverlapGivesOnePointOnTheFirstSphereAndANormalFromTheSecond) {
  BodyShape* a = SphereShape(1.0f, {0, 0, 1.5f});
  BodyShape* b = SphereShape(1.0f, {0, 0, 0});
  ASSERT_TRUE(Collide(a, b));
  EXPECT_EQ(m_Info.shapeA, a);
  EXPECT_EQ(m_Info.shapeB, b);
  ASSERT_EQ(m_Info.pointCount, 1);
  // The point is where the first sphere's surface reaches deepest into the second: 1.5 - 1 = 0.5
  // along z. The distance is 1.5 - (1 + 1) = -0.5.
  ExpectNear(ToVec3(m_Info.points[0]), {0, 0, 0.5f}, 1e-6f, "point");
  EXPECT_FLOAT_EQ(m_Info.distances[0], -0.5f);
  EXPECT_EQ(m_Info.noFriction[0], 0);
  ExpectNear(ToVec3(m_Info.normal), {0, 0, 1}, 1e-6f, "normal");
  EXPECT_EQ(m_Info.tangentsGiven, 0);
}

TEST_F(SphereSphereTestTest, CoincidingCentresLeaveNothingForTheSolver) {
  BodyShape* a = SphereShape(1.0f, {3, 3, 3});
  BodyShape* b = SphereShape(0.5f, {3, 3, 3});
  // Coinciding centres give no direction for a normal. Either answer from Collide is accepted, as
  // long as a reported contact leads to no constraint and hence no island.
  if (Collide(a, b)) m_World->AddContact(&m_Info, kStep, false);
  EXPECT_TRUE(m_World->m_Solver.GetIslands().empty());
}

struct SphereBoxCase {
  const char* name;
  Vec3 sphereAt;
  bool touches;
  // The fields from here on are compared only when touches is true; the cases that miss leave them
  // empty.
  Vec3 point;
  float distance;
  Vec3 normal;
  bool tangentsGiven;
};

// Names the case in failure messages.
void PrintTo(const SphereBoxCase& c, std::ostream* os) {
  *os << c.name;
}

// The TEST_F cases below share this fixture but must not call GetParam, which has a value only in
// the TEST_P test.
class SphereBoxTestTest : public CollisionFixture,
                          public ::testing::WithParamInterface<SphereBoxCase> {};

TEST_P(SphereBoxTestTest, ReportsTheNearestFeatureOfTheBox) {
  const SphereBoxCase& c = GetParam();
  BodyShape* sphere = SphereShape(0.5f, c.sphereAt);
  BodyShape* box = CubeShape({0, 0, 0});
  const bool touches = Collide(sphere, box);
  ASSERT_EQ(touches, c.touches);
  if (!touches) return;
  EXPECT_EQ(m_Info.shapeA, sphere);
  EXPECT_EQ(m_Info.shapeB, box);
  ASSERT_EQ(m_Info.pointCount, 1);
  EXPECT_EQ(m_Info.noFriction[0], 0);
  ExpectNear(ToVec3(m_Info.points[0]), c.point, 2e-3f, "point");
  EXPECT_NEAR(m_Info.distances[0], c.distance, 1e-6f);
  ExpectNear(ToVec3(m_Info.normal), c.normal, 2e-3f, "normal");
  EXPECT_EQ(m_Info.tangentsGiven != 0, c.tangentsGiven);
}

// The centre lies 0.7 - 0.5 = 0.2 beyond the corner on each axis, so it is sqrt(3 * 0.04), about
// 0.346, away; less the radius that is about -0.154.
const float kCornerDistance = std::sqrt(0.12f) - 0.5f;
const float kDiagonal = 1.0f / std::sqrt(3.0f);

// Over a face the distance is centre height - 0.5 - 0.5, even with the centre inside: 0.4 gives
// -0.6. At 0.8 on each axis no single axis separates the shapes, as 0.8 < 1, but the corner is
// sqrt(0.27), about 0.52, away and out of reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, SphereBoxTestTest,
    ::testing::Values(
        SphereBoxCase{"AboveTheTopFace", {0, 0.9f, 0}, true, {0, 0.4f, 0}, -0.1f, {0, 1, 0}, true},
        SphereBoxCase{
            "CentreInsideBelowTheTop", {0, 0.4f, 0}, true, {0, -0.1f, 0}, -0.6f, {0, 1, 0}, true},
        SphereBoxCase{"NearACorner",
                      {0.7f, 0.7f, 0.7f},
                      true,
                      {0.7f - 0.5f * kDiagonal, 0.7f - 0.5f * kDiagonal, 0.7f - 0.5f * kDiagonal},
                      kCornerDistance,
                      {kDiagonal, kDiagonal, kDiagonal},
                      false},
        SphereBoxCase{"CornerFartherThanTheRadius", {0.8f, 0.8f, 0.8f}, false, {}, 0, {}, false},
        SphereBoxCase{"ApartAlongOneAxis", {0, -1.1f, 0}, false, {}, 0, {}, false}),
    [](const ::testing::TestParamInfo<SphereBoxCase>& info) { return info.param.name; });

TEST_F(SphereBoxTestTest, TurnedBoxIsMeasuredAlongItsOwnAxes) {
  BodyShape* box = CubeShape({0, 0, 0});
  box->GetBody()->Rotate(0, 1, 0, 0.785f);
  // Read after the rotation, since the sphere's place and the expected values are all built from
  // the turned axis.
  const Vec3 side = box->m_Axes[0];
  BodyShape* sphere = SphereShape(0.5f, side * -0.9f);
  ASSERT_TRUE(Collide(sphere, box));
  ASSERT_EQ(m_Info.pointCount, 1);
  // The turned axes are unit only to the accuracy of the fast normalisation.
  EXPECT_NEAR(m_Info.distances[0], 0.9f * LengthSq(side) - 1.0f, 1e-5f);
  ExpectNear(ToVec3(m_Info.normal), side * -1.0f, 1e-6f, "normal along the box's x axis");
  ExpectNear(ToVec3(m_Info.points[0]), side * -0.4f, 1e-4f, "point");
}

// The tangents follow the face axis in cyclic order, y then z then x, so tangent1 x tangent2 gives
// the normal.
TEST_F(SphereBoxTestTest, FaceCaseGivesTheBoxAxesAsTangents) {
  BodyShape* sphere = SphereShape(0.5f, {0, 0.9f, 0});
  BodyShape* box = CubeShape({0, 0, 0});
  ASSERT_TRUE(Collide(sphere, box));
  ExpectNear(ToVec3(m_Info.tangent1), {0, 0, 1}, 1e-6f, "tangent1 along z");
  ExpectNear(ToVec3(m_Info.tangent2), {1, 0, 0}, 1e-6f, "tangent2 along x");
}

class PlaneSphereTestTest : public CollisionFixture {};

// The stored normal has length 2 but must act as a unit one: the distance is 0.3 - 0.5 = -0.2.
// Unlike the sphere-sphere point, this one lies on the plane, not on the sphere's surface. The
// plane is passed first, yet the sphere comes back as shapeA.
TEST_F(PlaneSphereTestTest, SphereDippingIntoThePlaneTouchesAtItsProjectedCentre) {
  BodyShape* plane = PlaneShape({0, 2, 0}, 0.0f);
  // The plane is read as stored; where its body stands does not matter.
  plane->GetBody()->SetPosition(40, -7, 3);
  BodyShape* sphere = SphereShape(0.5f, {1, 0.3f, 2});
  ASSERT_TRUE(Collide(plane, sphere));
  EXPECT_EQ(m_Info.shapeA, sphere);
  EXPECT_EQ(m_Info.shapeB, plane);
  ASSERT_EQ(m_Info.pointCount, 1);
  ExpectNear(ToVec3(m_Info.points[0]), {1, 0, 2}, 1e-6f, "point");
  EXPECT_FLOAT_EQ(m_Info.distances[0], -0.2f);
  ExpectNear(ToVec3(m_Info.normal), {0, 1, 0}, 1e-6f, "normal");
  EXPECT_EQ(m_Info.tangentsGiven, 1);
  EXPECT_NEAR(Dot(ToVec3(m_Info.tangent1), ToVec3(m_Info.normal)), 0.0f, 1e-6f);
}

// The plane lies at y = 1, so the lower sphere's centre is exactly one radius away, and equality
// is no contact.
TEST_F(PlaneSphereTestTest, SphereJustTouchingOrAboveMakesNoContact) {
  BodyShape* plane = PlaneShape({0, 1, 0}, -1.0f);
  EXPECT_FALSE(Collide(plane, SphereShape(0.5f, {0, 1.5f, 0})));
  EXPECT_FALSE(Collide(plane, SphereShape(0.5f, {0, 9.0f, 0})));
}

class BoxPlaneTestTest : public CollisionFixture {};

// A corner at distance 0 counts as touching here, unlike a sphere that just touches; a resting box
// would otherwise lose its support.
TEST_F(BoxPlaneTestTest, BoxRestingFlatTouchesWithItsFourBottomCorners) {
  BodyShape* box = CubeShape({2, 0.5f, 3});
  BodyShape* plane = PlaneShape({0, 1, 0}, 0.0f);
  ASSERT_TRUE(Collide(box, plane));
  EXPECT_EQ(m_Info.shapeA, box);
  EXPECT_EQ(m_Info.shapeB, plane);
  // Corners 0, 1, 4 and 5: bit 1 clear puts them on the bottom face.
  const Vec3 expected[4] = {{1.5f, 0, 2.5f}, {2.5f, 0, 2.5f}, {1.5f, 0, 3.5f}, {2.5f, 0, 3.5f}};
  ASSERT_EQ(m_Info.pointCount, 4);
  for (int i = 0; i < 4; ++i) {
    ExpectNear(ToVec3(m_Info.points[i]), expected[i], 1e-6f, "corner");
    EXPECT_EQ(m_Info.distances[i], 0.0f);
    EXPECT_EQ(m_Info.noFriction[i], 0);
  }
  ExpectNear(ToVec3(m_Info.normal), {0, 1, 0}, 1e-6f, "normal");
  EXPECT_EQ(m_Info.tangentsGiven, 1);
}

TEST_F(BoxPlaneTestTest, TiltedBoxTouchesWithItsLowestCornerOnly) {
  BodyShape* box = CubeShape({0, 0, 0});
  RigidBody* body = box->GetBody();
  body->Rotate(0, 0, 1, 0.78f);
  body->Rotate(1, 0, 0, 0.5f);
  // Lower the box until its lowest corner is 0.01 below the plane y = 0.
  float reach = 0.0f;
  // Half the side times each axis's vertical part adds up to the drop from the centre to the
  // lowest corner. Both rotations are needed: after the first alone, two corners would share the
  // lowest height.
  for (const Vec3& axis : box->m_Axes) reach += 0.5f * std::fabs(axis.y);
  body->SetPosition(0, reach - 0.01f, 0);
  ASSERT_TRUE(Collide(PlaneShape({0, 1, 0}, 0.0f), box));
  ASSERT_EQ(m_Info.pointCount, 1);
  EXPECT_NEAR(m_Info.distances[0], -0.01f, 1e-5f);
  EXPECT_NEAR(m_Info.points[0][1], 0.0f, 1e-5f) << "the point is moved onto the plane";
}

TEST_F(BoxPlaneTestTest, BoxWhollyAboveThePlaneMakesNoContact) {
  EXPECT_FALSE(Collide(CubeShape({0, 0.51f, 0}), PlaneShape({0, 1, 0}, 0.0f)));
}

// All eight corners are below the plane, but only four are kept. They are taken in index order,
// not by depth: corner 2, at -3 + 0.5 = -2.5, is reported although corners 4 and 5 lie deeper.
TEST_F(BoxPlaneTestTest, SunkenBoxReportsAtMostFourCorners) {
  ASSERT_TRUE(Collide(CubeShape({0, -3, 0}), PlaneShape({0, 1, 0}, 0.0f)));
  ASSERT_EQ(m_Info.pointCount, 4);
  EXPECT_FLOAT_EQ(m_Info.distances[2], -2.5f) << "corner 2 lies on the top face";
}

}  // namespace
