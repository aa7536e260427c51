/*
 * Puts one ball in the dominoes scene's world, gives the control a camera heading and a set of
 * keys, and reads the force or velocity it leaves on the body. Only the stop test steps the world;
 * the others look at the pending force straight after Apply, so gravity and contacts play no part.
 * The jump test sends several frames through one control, because the jump latch lives there and
 * carries over between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "demo/SceneRegistry.h"
#include "demo/builders/DominoBallControl.h"
#include "demo/builders/DominoWorld.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

class DominoBallControlTest : public ::testing::Test {
 protected:
  DominoBallControlTest() : m_World(CreateSceneWorld(FindSceneByName("dominoes")->world)) {
    m_Ball = m_World->m_Bodies.CreateBody();
    m_Ball->AddSphere(domino::kMass, domino::kBallRadius);
    m_Ball->SetPosition(0.0f, 30.0f, 0.0f);
  }

  // The force the control left on the ball this frame.
  Vec3 PendingForce() const { return m_Ball->m_Force; }
  // No step runs between the jump test's frames, so a force left from an earlier frame would be
  // counted as a new jump.
  void ClearForce() { m_Ball->m_Force = Vec3(); }

  std::unique_ptr<PhysicsWorld> m_World;
  RigidBody* m_Ball = nullptr;
  DominoBallControl m_Control;
};

struct SteerCase {
  const char* name;
  DominoBallKeys keys;
  float x, z;  // expected push with the camera heading along +x
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const SteerCase& c, std::ostream* os) {
  *os << c.name;
}

class DominoSteerTest : public DominoBallControlTest,
                        public ::testing::WithParamInterface<SteerCase> {};

// Engine space is left-handed: looking along +x, the right-hand side is -z.
TEST_P(DominoSteerTest, ArrowsPushHorizontallyRelativeToTheCameraHeading) {
  const SteerCase& c = GetParam();
  // A camera pitched down: only the heading counts, at the full push.
  m_Control.Apply(*m_Ball, 0.5f, 0.0f, c.keys);
  const Vec3 force = PendingForce();
  // The heading passed in has length 0.5, yet the full push is expected; scaling by that length
  // would give about 1.88.
  EXPECT_NEAR(force.x, c.x, 1e-5f);
  EXPECT_NEAR(force.y, 0.0f, 1e-6f);
  EXPECT_NEAR(force.z, c.z, 1e-5f);
}

constexpr float kPush = 3.759f;
// The first four keys are up, down, left and right. Two perpendicular arrows add without being
// normalised, so UpAndRight expects 3.759 on both axes, about 5.32 in total.
INSTANTIATE_TEST_SUITE_P(
    Arrows, DominoSteerTest,
    ::testing::Values(SteerCase{"Up", {true, false, false, false}, kPush, 0},
                      SteerCase{"Down", {false, true, false, false}, -kPush, 0},
                      SteerCase{"Left", {false, false, true, false}, 0, kPush},
                      SteerCase{"Right", {false, false, false, true}, 0, -kPush},
                      SteerCase{"UpAndRight", {true, false, false, true}, kPush, -kPush},
                      SteerCase{"UpAndDownCancel", {true, true, false, false}, 0, 0}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

TEST_F(DominoBallControlTest, DiagonalHeadingGivesTheSamePushStrength) {
  DominoBallKeys keys;
  keys.up = true;
  m_Control.Apply(*m_Ball, -0.3f, 0.3f, keys);
  const Vec3 force = PendingForce();
  // The heading is about 0.42 long and the force must still measure 3.759, about 2.66 on each
  // axis.
  EXPECT_NEAR(std::hypot(force.x, force.z), kPush, 1e-5f);
  EXPECT_LT(force.x, 0.0f);
  EXPECT_GT(force.z, 0.0f);
}

TEST_F(DominoBallControlTest, CameraWithoutHeadingPushesNothingAndNeverNaN) {
  DominoBallKeys keys;
  keys.up = true;
  keys.left = true;
  // With no heading there is no length to divide by; up and left together cover both the forward
  // and the sideways push.
  m_Control.Apply(*m_Ball, 0.0f, 0.0f, keys);
  EXPECT_TRUE(IsFinite(PendingForce()));
  EXPECT_EQ(PendingForce().x, 0.0f);
  EXPECT_EQ(PendingForce().z, 0.0f);
}

TEST_F(DominoBallControlTest, HoldingSpaceJumpsOnceUntilReleasedInAnActiveWindow) {
  DominoBallKeys held;
  held.jumpHeld = true;
  DominoBallKeys idle;  // Space up while the window is inactive: no release is seen
  DominoBallKeys released;
  released.jumpReleased = true;

  int jumps = 0;
  auto frame = [&](const DominoBallKeys& keys) {
    ClearForce();
    m_Control.Apply(*m_Ball, 1.0f, 0.0f, keys);
    if (PendingForce().y > 0.0f) {
      EXPECT_FLOAT_EQ(PendingForce().y, 100.0f);
      ++jumps;
    }
  };
  // The first held frame jumps and sets the latch, which blocks the other four.
  for (int i = 0; i < 5; ++i) frame(held);
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(m_Control.IsJumpLatched());
  frame(idle);
  frame(held);
  EXPECT_EQ(jumps, 1) << "the latch clears only on a release seen in an active window";
  frame(released);
  EXPECT_FALSE(m_Control.IsJumpLatched());
  frame(held);
  EXPECT_EQ(jumps, 2);
}

TEST_F(DominoBallControlTest, FStopsTheBallDeadEvenInMidAirThenGravityPullsItDown) {
  m_Ball->SetLinearVelocity(5.0f, 7.0f, -3.0f);
  m_Ball->SetAngularVelocity(1.0f, 2.0f, 3.0f);
  DominoBallKeys keys;
  keys.stop = true;
  m_Control.Apply(*m_Ball, 1.0f, 0.0f, keys);
  float x, y, z;
  m_Ball->GetLinearVelocity(x, y, z);
  EXPECT_EQ(Vec3(x, y, z).x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
  m_Ball->GetAngularVelocity(x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);

  // The stop clears the velocity once and does not hold the ball: one step of gravity already
  // makes y negative.
  m_World->Step(0.01f);
  m_Ball->GetLinearVelocity(x, y, z);
  EXPECT_LT(y, 0.0f);
  EXPECT_NEAR(x, 0.0f, 1e-6f);
}

}  // namespace
