/*
 * Checks how a body is picked with the cursor ray and then dragged. RayHitsSphere is tested alone
 * first. The fixture then feeds UpdatePick a camera view and a list of bodies; it records the
 * picked index, a drag plane and a target point in the PickState, and PullPickedBody turns these
 * into a force. The state carries over between calls, so a second UpdatePick in a test continues
 * the drag begun by the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "demo/builders/Picking.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

struct RayCase {
  const char* name;
  Vec3 origin, direction, centre;
  float radius;
  bool hits;
};

void PrintTo(const RayCase& c, std::ostream* os) {
  *os << c.name;
}

class RayHitsSphereTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayHitsSphereTest, HitsOnlySpheresAheadOfTheOrigin) {
  const RayCase& c = GetParam();
  EXPECT_EQ(RayHitsSphere(c.origin, c.direction, c.centre, c.radius), c.hits);
}

// The distance from the centre to the ray decides: 0.5 is within the radius of 1, 1.5 is not, and
// exactly 1 still counts as a hit. A centre behind the origin counts only if the origin is inside
// the sphere.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayHitsSphereTest,
    ::testing::Values(RayCase{"Ahead", {0, 0, 0}, {0, 0, 1}, {0.5f, 0, 20}, 1, true},
                      RayCase{"Beside", {0, 0, 0}, {0, 0, 1}, {1.5f, 0, 20}, 1, false},
                      RayCase{"Behind", {0, 0, 0}, {0, 0, 1}, {0, 0, -20}, 1, false},
                      RayCase{"OriginInside", {0, 0, 0}, {0, 0, 1}, {0, 0, -0.5f}, 1, true},
                      RayCase{"Grazing", {0, 0, 0}, {1, 0, 0}, {10, 1, 0}, 1, true}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

class PickingTest : public ::testing::Test {
 protected:
  RigidBody* AddBody(float x, float y, float z) {
    RigidBody* body = m_World.m_Bodies.CreateBody();
    body->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
    body->SetPosition(x, y, z);
    m_Bodies.push_back(body);
    return body;
  }

  // A camera at the origin looking along +z with the cursor ray straight ahead.
  static PickView ViewAlongZ() {
    PickView view;
    view.eye = Vec3(0, 0, 0);
    view.forward = Vec3(0, 0, 1);
    view.rayOrigin = Vec3(0, 0, 0);
    view.rayDirection = Vec3(0, 0, 1);
    return view;
  }

  PhysicsWorld m_World;
  // PickState::picked is an index into this list, so the order of the AddBody calls decides which
  // number a test expects.
  std::vector<RigidBody*> m_Bodies;
  PickState m_State;
};

TEST_F(PickingTest, PicksTheNearestHitAndKeepsTheEarlierOnATie) {
  AddBody(5, 0, 40);
  AddBody(0.5f, 0, 30);
  AddBody(0, 0, 50);
  AddBody(-0.5f, 0, 30);
  UpdatePick(m_State, ViewAlongZ(), m_Bodies, 1.0f);
  // Body 0 is 5 to the side of the ray and body 2 is farther away. Bodies 1 and 3 are equally
  // near, and the lower index wins.
  EXPECT_EQ(m_State.picked, 1);
}

TEST_F(PickingTest, NothingAtOrBeyondTheReachIsPicked) {
  AddBody(0, 0, kPickReach);
  AddBody(0, 0, kPickReach + 5);
  UpdatePick(m_State, ViewAlongZ(), m_Bodies, 1.0f);
  EXPECT_EQ(m_State.picked, -1);
  EXPECT_FLOAT_EQ(m_State.plane[1], 1.0f) << "the drag plane is untouched without a pick";
}

TEST_F(PickingTest, DragTargetFollowsTheCursorInThePlaneFacingTheCamera) {
  AddBody(0, 0, 20);
  PickView view = ViewAlongZ();
  UpdatePick(m_State, view, m_Bodies, 1.0f);
  ASSERT_EQ(m_State.picked, 0);
  EXPECT_FLOAT_EQ(m_State.plane[2], 1.0f);
  // The plane holds a normal and an offset: (0, 0, 1) with -20 describes the points where z - 20 =
  // 0, through the picked body.
  EXPECT_FLOAT_EQ(m_State.plane[3], -20.0f);
  EXPECT_NEAR(m_State.target.z, 20.0f, 1e-4f);

  // The cursor moves up and right: the target stays in the plane z = 20 along the new ray.
  const float len = std::sqrt(0.1f * 0.1f + 0.2f * 0.2f + 1.0f);
  // Scaled to reach z = 20, this ray is at 20 * (0.1, 0.2, 1) = (2, 4, 20).
  view.rayDirection = Vec3(0.1f / len, 0.2f / len, 1.0f / len);
  UpdatePick(m_State, view, m_Bodies, 1.0f);
  EXPECT_EQ(m_State.picked, 0);
  EXPECT_NEAR(m_State.target.x, 2.0f, 1e-4f);
  EXPECT_NEAR(m_State.target.y, 4.0f, 1e-4f);
  EXPECT_NEAR(m_State.target.z, 20.0f, 1e-4f);
}

TEST_F(PickingTest, HeldBodyStaysPickedWhenAnotherIsUnderTheCursor) {
  AddBody(0, 0, 20);
  AddBody(3, 0, 10);
  PickView view = ViewAlongZ();
  UpdatePick(m_State, view, m_Bodies, 1.0f);
  ASSERT_EQ(m_State.picked, 0);
  const float len = std::sqrt(0.09f + 1.0f);
  // The ray now goes through the centre of body 1 at (3, 0, 10), which is nearer than the held
  // body.
  view.rayDirection = Vec3(0.3f / len, 0, 1.0f / len);
  UpdatePick(m_State, view, m_Bodies, 1.0f);
  EXPECT_EQ(m_State.picked, 0);
}

TEST_F(PickingTest, RayAlongTheDragPlaneKeepsTheLastTarget) {
  AddBody(0, 0, 20);
  PickView view = ViewAlongZ();
  UpdatePick(m_State, view, m_Bodies, 1.0f);
  const Vec3 before = m_State.target;
  // This ray runs at right angles to the plane's normal and never meets the plane, so there is no
  // new point to compute.
  view.rayDirection = Vec3(1, 0, 0);
  UpdatePick(m_State, view, m_Bodies, 1.0f);
  EXPECT_TRUE(IsFinite(m_State.target));
  EXPECT_FLOAT_EQ(m_State.target.z, before.z);
}

TEST_F(PickingTest, PullGrowsWithTheSquareOfTheDistance) {
  RigidBody* body = AddBody(1, 2, 3);
  m_State.picked = 0;
  m_State.target = Vec3(1, 2, 7);
  PullPickedBody(m_State, m_Bodies, 0.1f);
  // The target is 4 away along z only, which gives 16 * 0.1 = 1.6 on that axis and nothing on x.
  EXPECT_NEAR(body->m_Force.z, 4.0f * 4.0f * 0.1f, 1e-5f);
  EXPECT_NEAR(body->m_Force.x, 0.0f, 1e-6f);
}

TEST_F(PickingTest, NoPullWithoutAPickAndNoNaNAtTheTarget) {
  RigidBody* body = AddBody(1, 2, 3);
  PullPickedBody(m_State, m_Bodies, 0.1f);
  EXPECT_EQ(body->m_Force.z, 0.0f);
  m_State.picked = 0;
  // With the target on the body the distance is zero, and the pull has no direction to normalise.
  m_State.target = Vec3(1, 2, 3);
  PullPickedBody(m_State, m_Bodies, 0.1f);
  EXPECT_TRUE(IsFinite(body->m_Force));
}

}  // namespace
