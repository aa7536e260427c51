#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "physics/dynamics/Island.h"
#include "physics/dynamics/JointFixture.h"

namespace {

class JointHingeTest : public JointFixture {
 protected:
  static constexpr float kSmallMass = 1.0f;
  static constexpr float kLargeMass = 3.0f;

  // Two cubes (isotropic inertia) sharing their centre at the origin, hinged there about z.
  HingeJoint* HingeCoincidentCubes() {
    m_First = CreateBox(kSmallMass, 1.0f, 0.0f, 0.0f, 0.0f);
    m_Second = CreateBox(kLargeMass, 2.0f, 0.0f, 0.0f, 0.0f);
    return m_World->m_Solver.CreateHingeJoint(m_First, m_Second, 0, 0, 0, 0, 0, 1);
  }

  RigidBody* m_First = nullptr;
  RigidBody* m_Second = nullptr;
};

struct SpinCase {
  const char* name;
  Vec3 spin;  // the first cube's angular velocity; the second starts at rest
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const SpinCase& c, std::ostream* out) {
  *out << c.name;
}

class JointHingeSpinTest : public JointHingeTest, public ::testing::WithParamInterface<SpinCase> {};

// Only the turn about the hinge axis survives: across it the two cubes end up turning together,
// their axes still aligned, and the joint's equal and opposite torques keep the total angular
// momentum.
TEST_P(JointHingeSpinTest, KeepsTheTurnAboutTheAxisAndStopsEveryOther) {
  const SpinCase& c = GetParam();
  const HingeJoint* joint = HingeCoincidentCubes();
  m_First->SetAngularVelocity(c.spin.x, c.spin.y, c.spin.z);
  StepN(100);

  const Vec3 axis1 = Mat3Transform(m_First->m_Rotation, joint->m_Axis1);
  const Vec3 axis2 = Mat3Transform(m_Second->m_Rotation, joint->m_Axis2);
  EXPECT_GT(Dot(axis1, axis2), 0.9995f);
  EXPECT_LT(AnchorGap(*joint), 1e-3f);

  const Vec3 relative = m_First->m_AngularVelocity - m_Second->m_AngularVelocity;
  const float along = Dot(relative, axis2);
  EXPECT_NEAR(along, c.spin.z, 2e-3f) << "the free turn is not resisted";
  EXPECT_LT(std::sqrt(LengthSq(relative - axis2 * along)), 1e-2f) << "across the axis";

  // Cubes: the world inertia is mass * size^2 / 6 times the identity whatever the orientation.
  const float inertia1 = kSmallMass * 1.0f / 6.0f;
  const float inertia2 = kLargeMass * 4.0f / 6.0f;
  const Vec3 momentum =
      m_First->m_AngularVelocity * inertia1 + m_Second->m_AngularVelocity * inertia2;
  EXPECT_NEAR(momentum.x, c.spin.x * inertia1, 1e-3f);
  EXPECT_NEAR(momentum.y, c.spin.y * inertia1, 1e-3f);
  EXPECT_NEAR(momentum.z, c.spin.z * inertia1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Spins, JointHingeSpinTest,
                         ::testing::Values(SpinCase{"AboutTheAxis", {0.0f, 0.0f, 3.0f}},
                                           SpinCase{"AcrossAlongX", {2.0f, 0.0f, 0.0f}},
                                           SpinCase{"AcrossAlongY", {0.0f, -2.0f, 0.0f}},
                                           SpinCase{"Mixed", {1.0f, 1.0f, 3.0f}}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(JointHingeTest, StopsRelativeMotionOfTheAnchorsAtOnce) {
  const HingeJoint* joint = HingeCoincidentCubes();
  m_First->SetLinearVelocity(1.0f, 2.0f, -1.0f);
  m_World->Step(kStep);
  const Vec3 relative = m_First->m_LinearVelocity - m_Second->m_LinearVelocity;
  EXPECT_LT(std::sqrt(LengthSq(relative)), 1e-3f);
  const Vec3 momentum =
      m_First->m_LinearVelocity * kSmallMass + m_Second->m_LinearVelocity * kLargeMass;
  EXPECT_NEAR(momentum.x, 1.0f, 1e-3f);
  EXPECT_NEAR(momentum.y, 2.0f, 1e-3f);
  EXPECT_NEAR(momentum.z, -1.0f, 1e-3f);
  StepN(100);
  EXPECT_LT(AnchorGap(*joint), 1e-3f);
}

// Body1 knocked out of line after the joint was made: its axis is turned back onto body2's at
// 0.8 of the error per second, and the anchors stay together meanwhile.
TEST_F(JointHingeTest, MisalignedAxesAreTurnedBackTogether) {
  const HingeJoint* joint = HingeCoincidentCubes();
  m_First->Rotate(1.0f, 0.5f, 0.0f, 0.2f);
  const auto alignment = [&] {
    return Dot(Mat3Transform(m_First->m_Rotation, joint->m_Axis1),
               Mat3Transform(m_Second->m_Rotation, joint->m_Axis2));
  };
  EXPECT_LT(alignment(), 0.985f);
  StepN(100);
  // About e^-0.8 of the 0.2 radians are left after a second.
  EXPECT_NEAR(std::acos(std::min(alignment(), 1.0f)), 0.2f * std::exp(-0.8f), 0.02f);
  StepN(200);
  EXPECT_GT(alignment(), 0.9995f);
  EXPECT_LT(AnchorGap(*joint), 1e-3f);
}

// Body2's anchor lies 0.1 further along +x than body1's: body1's anchor is asked to close 0.8 of
// that per second, and one solve delivers it.
TEST_F(JointHingeTest, AnchorsApartByATenthAreClosedAtEightHundredthsPerSecond) {
  m_First = CreateBox(kSmallMass, 1.0f, -1.0f, 0.0f, 0.0f);
  m_Second = CreateBox(kSmallMass, 1.0f, 1.0f, 0.0f, 0.0f);
  HingeJoint* joint = m_World->m_Solver.CreateHingeJoint(m_First, m_Second, 0, 0, 0, 0, 0, 1);
  m_Second->SetPosition(1.1f, 0.0f, 0.0f);

  joint->BuildRows(kStep);
  EXPECT_NEAR(joint->m_Target[0], 0.08f, 1e-6f);
  for (int i = 1; i < Joint::kRows; ++i) EXPECT_EQ(joint->m_Target[i], 0.0f) << "row " << i;

  m_World->Step(kStep);
  EXPECT_NEAR(m_First->m_LinearVelocity.x - m_Second->m_LinearVelocity.x, 0.08f, 1e-4f);
  EXPECT_NEAR(m_First->m_LinearVelocity.x + m_Second->m_LinearVelocity.x, 0.0f, 1e-4f);
}

// A box hung by one end from an immovable body swings under gravity about the hinge axis; the
// immovable side carries no B and collects no force, whichever end of the joint it is.
class JointHingePinTest : public JointHingeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JointHingePinTest, BoxSwingsFromAnImmovableBody) {
  const bool pinFirst = GetParam();
  m_World->SetGravity(0.0f, -9.8f, 0.0f);
  RigidBody* pin = CreatePin();
  RigidBody* box = CreateBox(kSmallMass, 1.0f, 2.0f, 0.0f, 0.0f);
  HingeJoint* joint = pinFirst ? m_World->m_Solver.CreateHingeJoint(pin, box, 0, 0, 0, 0, 0, 1)
                               : m_World->m_Solver.CreateHingeJoint(box, pin, 0, 0, 0, 0, 0, 1);

  float lowest = 0.0f;
  float largestGap = 0.0f;
  for (int i = 0; i < 200; ++i) {
    m_World->Step(kStep);
    lowest = std::min(lowest, box->m_Position.y);
    largestGap = std::max(largestGap, AnchorGap(*joint));
    ASSERT_TRUE(IsFiniteBody(*box)) << "step " << i;
  }
  EXPECT_LT(lowest, -1.9f) << "the box swings down to below the pivot";
  EXPECT_LT(largestGap, 0.05f);
  EXPECT_NEAR(std::sqrt(LengthSq(box->m_Position)), 2.0f, 0.05f);
  EXPECT_GT(box->m_Rotation[8], 0.9999f) << "the swing stays about z";

  const float* pinB = pinFirst ? joint->m_B1 : joint->m_B2;
  for (int k = 0; k < 6 * Joint::kRows; ++k) EXPECT_EQ(pinB[k], 0.0f) << "B element " << k;
  EXPECT_EQ(LengthSq(pin->m_Force), 0.0f);
  EXPECT_EQ(LengthSq(pin->m_Torque), 0.0f);
  EXPECT_EQ(pin->m_Position.y, 20000.0f);
  EXPECT_EQ(pin->m_Island, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, JointHingePinTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "PinFirst" : "PinSecond");
                         });

// A joint goes with either of its bodies; a box let go by its destroyed pin falls freely.
class JointHingeDestroyTest : public JointHingeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JointHingeDestroyTest, DestroyingABodyDeletesItsJoints) {
  const bool destroyPin = GetParam();
  m_World->SetGravity(0.0f, -9.8f, 0.0f);
  RigidBody* pin = CreatePin();
  RigidBody* box = CreateBox(kSmallMass, 1.0f, 2.0f, 0.0f, 0.0f);
  RigidBody* other = CreateBox(kSmallMass, 1.0f, -2.0f, 0.0f, 0.0f);
  m_World->m_Solver.CreateHingeJoint(pin, box, 0, 0, 0, 0, 0, 1);
  m_World->m_Solver.CreateHingeJoint(other, pin, 0, 0, 0, 0, 0, 1);
  StepN(50);
  ASSERT_EQ(m_World->m_Solver.GetIslands().size(), 2u);

  m_World->m_Bodies.DestroyBody(destroyPin ? pin : box);
  StepN(1);
  if (destroyPin) {
    EXPECT_TRUE(m_World->m_Solver.GetIslands().empty());
    const float before = other->m_LinearVelocity.y;
    StepN(50);
    EXPECT_NEAR(other->m_LinearVelocity.y - before, -9.8f * 0.5f, 1e-3f) << "falls freely";
  } else {
    ASSERT_EQ(m_World->m_Solver.GetIslands().size(), 1u);
    EXPECT_EQ(m_World->m_Solver.GetIslands().front()->m_Rows, Joint::kRows);
    StepN(50);
    EXPECT_LT(std::sqrt(LengthSq(other->m_Position)), 2.1f) << "the other box still hangs";
  }
}

INSTANTIATE_TEST_SUITE_P(EitherBody, JointHingeDestroyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "DestroyPin" : "DestroyBox");
                         });

// The bridge's use: ten planks on an arc, hinged edge to edge about z and pinned to an immovable
// body at both ends, with contacts between neighbours and the world's default solver settings.
// The arch falls through and swings as a hanging chain without coming apart.
TEST_F(JointHingeTest, PlankChainPinnedAtBothEndsHangsTogether) {
  m_World->SetGravity(0.0f, -9.8f, 0.0f);
  m_World->SetSleepingEnabled(true);
  m_World->SetSolverIterations(ConstraintSolver::kDefaultIterations);
  m_World->m_CollisionFilter = nullptr;
  RigidBody* pin = CreatePin();
  constexpr int kPlanks = 10;
  const auto arcPoint = [](int i) {
    const float angle = (250.0f + 4.0f * static_cast<float>(i)) * 0.0174532925f;
    // The arc through (0, 80, 0) with radius 80, reflected through the origin.
    return Vec3(-80.0f * std::cos(angle), -(80.0f * std::sin(angle) + 80.0f), 0.0f);
  };
  std::vector<HingeJoint*> joints;
  RigidBody* previous = pin;
  for (int i = 0; i < kPlanks; ++i) {
    const Vec3 left = arcPoint(i);
    const Vec3 right = arcPoint(i + 1);
    RigidBody* plank = m_World->m_Bodies.CreateBody();
    plank->AddBox(2.45f, 5.0f, 1.4f, 35.0f);
    const Vec3 middle = (left + right) * 0.5f;
    plank->SetPosition(middle.x, middle.y, middle.z);
    plank->Rotate(0.0f, 0.0f, 1.0f, std::atan2(right.y - left.y, right.x - left.x));
    joints.push_back(
        m_World->m_Solver.CreateHingeJoint(previous, plank, left.x, left.y, left.z, 0, 0, 1));
    previous = plank;
  }
  joints.push_back(m_World->m_Solver.CreateHingeJoint(previous, pin, arcPoint(kPlanks).x,
                                                      arcPoint(kPlanks).y, 0, 0, 0, 1));

  float largestGap = 0.0f;
  for (int step = 0; step < 1000; ++step) {
    m_World->Step(kStep);
    for (const HingeJoint* joint : joints) largestGap = std::max(largestGap, AnchorGap(*joint));
  }
  // Planks that doze off at the turning points of the swing let their hinges open a little
  // before they wake again; a failing joint would part by whole plank lengths.
  EXPECT_LT(largestGap, 0.4f);
  float lowest = 0.0f;
  for (const HingeJoint* joint : joints) {
    ASSERT_TRUE(IsFiniteBody(*joint->m_Body1));
    EXPECT_NEAR(joint->m_Body1->m_Position.z, 0.0f, 1e-3f) << "the chain stays in its plane";
    if (joint->m_Body1 != pin) lowest = std::min(lowest, joint->m_Body1->m_Position.y);
  }
  EXPECT_LT(lowest, -6.0f) << "the arch has turned into a hanging chain";
}

// A body made immovable by a later shape must hold a joint exactly as a body that was immovable
// from its first shape: no turning of its own, so its partner sees the same constraint.
TEST_F(JointFixture, MovableShapeBeforeTheImmovableOneLeavesTheBodyUnturnable) {
  RigidBody* pure = m_World->m_Bodies.CreateBody();
  pure->AddBox(-1.0f, 1.0f, 1.0f, 1.0f);
  RigidBody* mixed = m_World->m_Bodies.CreateBody();
  mixed->AddBox(5.0f, 1.0f, 1.0f, 1.0f);
  mixed->AddBox(-1.0f, 1.0f, 1.0f, 1.0f);
  mixed->SetPosition(100.0f, 0.0f, 0.0f);
  ASSERT_TRUE(mixed->IsImmovable());
  // Each anchor holds a cube spinning about all axes, hinged about z at the cube's centre.
  RigidBody* cubes[2];
  RigidBody* anchors[2] = {pure, mixed};
  for (int i = 0; i < 2; ++i) {
    const float x = i * 100.0f;
    cubes[i] = CreateBox(1.0f, 1.0f, x, 0.0f, 0.0f);
    cubes[i]->SetAngularVelocity(2.0f, 1.0f, 0.5f);
    m_World->m_Solver.CreateHingeJoint(anchors[i], cubes[i], x, 0, 0, 0, 0, 1);
  }
  StepN(20);
  for (RigidBody* anchor : anchors) {
    EXPECT_EQ(LengthSq(anchor->m_AngularVelocity), 0.0f);
    for (float element : anchor->m_InvInertiaWorld) EXPECT_EQ(element, 0.0f);
  }
  EXPECT_NEAR(cubes[1]->m_AngularVelocity.x, cubes[0]->m_AngularVelocity.x, 1e-5f);
  EXPECT_NEAR(cubes[1]->m_AngularVelocity.y, cubes[0]->m_AngularVelocity.y, 1e-5f);
  EXPECT_NEAR(cubes[1]->m_AngularVelocity.z, cubes[0]->m_AngularVelocity.z, 1e-5f);
}

}  // namespace
