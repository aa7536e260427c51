/*
 * Throws one ball that is already moving and checks its new place, its rest and the force that
 * will set it off.
 */
#include <gtest/gtest.h>

#include "demo/builders/ThrowBall.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

TEST(ThrowBallTest, BallStartsTenUnitsBeforeTheEyeAtRestWithTheDensityScaledPush) {
  PhysicsWorld world;
  RigidBody* ball = world.m_Bodies.CreateBody();
  ball->AddSphere(1.0f, 1.0f);
  // Starts with motion, so the zeros below must come from ThrowBall.
  ball->SetLinearVelocity(3.0f, 4.0f, 5.0f);
  ball->SetAngularVelocity(1.0f, 1.0f, 1.0f);

  // Ten units along the unit direction: (1, 2, 3) + 10 * (0, -0.6, 0.8) = (1, -4, 11).
  ThrowBall(*ball, Vec3(1, 2, 3), Vec3(0, -0.6f, 0.8f), 0.001f);
  float x, y, z;
  ball->GetPosition(x, y, z);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, -4.0f);
  EXPECT_FLOAT_EQ(z, 11.0f);
  ball->GetLinearVelocity(x, y, z);
  EXPECT_EQ(x + y + z, 0.0f);
  ball->GetAngularVelocity(x, y, z);
  EXPECT_EQ(x + y + z, 0.0f);
  EXPECT_NEAR(ball->m_Force.y, -0.6f * 2000.0f, 1e-2f);
  EXPECT_NEAR(ball->m_Force.z, 0.8f * 2000.0f, 1e-2f);
}

}  // namespace
