#include <gtest/gtest.h>

#include <cmath>

#include "physics/dynamics/JointFixture.h"

namespace {

constexpr float kThirtyDegrees = 0.5235987f;

class JointHinge2Test : public JointFixture {
 protected:
  // A sphere wheel at the origin on the immovable chassis, axle along x, steering about y.
  Hinge2Joint* WheelOnPin() {
    m_Chassis = CreatePin();
    m_Wheel = CreateSphere(1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    return m_World->m_Solver.CreateHinge2Joint(m_Wheel, m_Chassis, 0, 0, 0, 1, 0, 0, 0, 1, 0);
  }

  RigidBody* m_Wheel = nullptr;
  RigidBody* m_Chassis = nullptr;
};

// Bodies turned alike, a skew wheel axis: the rest axis survives any steering exactly.
TEST_F(JointHinge2Test, SteeringZeroRestoresTheRestAxisExactly) {
  RigidBody* wheel = CreateSphere(1.0f, 1.0f, 3.0f, 1.0f, 0.0f);
  RigidBody* chassis = CreateBox(2.0f, 1.0f, 0.0f, 1.0f, 0.0f);
  for (RigidBody* body : {wheel, chassis}) body->Rotate(0.3f, 1.0f, -0.2f, 0.7f);
  Hinge2Joint* joint =
      m_World->m_Solver.CreateHinge2Joint(wheel, chassis, 3, 1, 0, 1, 0.2f, 0.1f, 0, 1, 0);
  const Vec3 rest = joint->m_RestAxis;
  EXPECT_EQ(joint->m_WheelAxis.x, rest.x);
  // Unit within the fast normalisation's 0.2 %.
  EXPECT_NEAR(LengthSq(rest), 1.0f, 4e-3f);

  for (float angle : {0.4f, -1.0f, kThirtyDegrees}) {
    joint->SetSteering(angle);
    EXPECT_NE(joint->m_WheelAxis.x, rest.x) << angle;
    joint->SetSteering(0.0f);
    EXPECT_EQ(joint->m_WheelAxis.x, rest.x) << angle;
    EXPECT_EQ(joint->m_WheelAxis.y, rest.y) << angle;
    EXPECT_EQ(joint->m_WheelAxis.z, rest.z) << angle;
  }
}

// Steering turns the axle about the steering axis, from x towards z for a positive angle.
TEST_F(JointHinge2Test, SteeringTurnsTheAxleAboutTheSteeringAxis) {
  Hinge2Joint* joint = WheelOnPin();
  joint->SetSteering(kThirtyDegrees);
  // The rest axis is unit within the fast normalisation's 0.2 %.
  EXPECT_NEAR(joint->m_WheelAxis.x, std::cos(kThirtyDegrees), 2e-3f);
  EXPECT_EQ(joint->m_WheelAxis.y, 0.0f);
  EXPECT_NEAR(joint->m_WheelAxis.z, 0.5f, 2e-3f);
}

// The wheel spins freely about its axle; a turn about the steering axis is stopped, and a steered
// joint turns the wheel's axle round to the steered direction.
TEST_F(JointHinge2Test, WheelSpinsAboutItsAxleOnlyAndFollowsTheSteering) {
  Hinge2Joint* joint = WheelOnPin();
  m_Wheel->SetAngularVelocity(5.0f, 0.0f, 0.0f);
  StepN(100);
  EXPECT_NEAR(m_Wheel->m_AngularVelocity.x, 5.0f, 1e-3f);
  EXPECT_LT(AnchorGap(*joint), 1e-3f);

  m_Wheel->SetAngularVelocity(0.0f, 2.0f, 0.0f);
  m_World->Step(kStep);
  EXPECT_LT(std::sqrt(LengthSq(m_Wheel->m_AngularVelocity)), 1e-2f) << "steering turn stopped";

  joint->SetSteering(kThirtyDegrees);
  StepN(500);
  const Vec3 axle = Mat3Transform(m_Wheel->m_Rotation, joint->m_WheelAxis);
  EXPECT_NEAR(axle.x, std::cos(kThirtyDegrees), 5e-3f);
  EXPECT_NEAR(axle.z, 0.5f, 5e-3f);
  EXPECT_LT(AnchorGap(*joint), 1e-3f);
}

// Unlike the hinge, the wheel joint closes the whole anchor error per second.
TEST_F(JointHinge2Test, DisplacedWheelIsPulledBackAtTheFullErrorPerSecond) {
  WheelOnPin();
  m_Wheel->SetPosition(0.1f, -0.05f, 0.02f);
  m_World->Step(kStep);
  EXPECT_NEAR(m_Wheel->m_LinearVelocity.x, -0.1f, 1e-4f);
  EXPECT_NEAR(m_Wheel->m_LinearVelocity.y, 0.05f, 1e-4f);
  EXPECT_NEAR(m_Wheel->m_LinearVelocity.z, -0.02f, 1e-4f);
}

}  // namespace
