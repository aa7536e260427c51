/*
 * Steps a small physics world through known situations and compares the bodies with values worked
 * out by hand. The tests take their world from PhysicsFixture, place bodies, set gravity or
 * velocity before stepping, and then read the bodies' fields. UpdateTest keeps one falling sphere
 * whose speed and drop reveal how many steps Update ran and how long they were. The other tests
 * cover solver settings, gravity, sleeping and destruction.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

namespace {

using PhysicsWorldTest = PhysicsFixture;

// Semi-implicit Euler from rest state (y0, v0) under constant g: v_n = v0 + n g h and
// y_n = y0 + n h v0 + g h^2 n (n + 1) / 2.
TEST_F(PhysicsWorldTest, FallingBodiesFollowTheClosedFormOfSemiImplicitEuler) {
  struct Start {
    float x, y, vx, vy;
  };
  // The bodies start 5 apart in x and drift no closer, so no contact disturbs the fall. Mass and
  // shape play no part in the expected values.
  const Start starts[] = {{0, 10, 0, 0}, {5, 50, 1, -3}, {-5, 0, -2, 12}};
  RigidBody* bodies[3];
  for (int i = 0; i < 3; ++i) {
    bodies[i] = (i % 2 == 0) ? CreateSphere(2.0f, 0.5f, starts[i].x, starts[i].y, 0)
                             : CreateBox(3.0f, 1.0f, starts[i].x, starts[i].y, 0);
    bodies[i]->SetLinearVelocity(starts[i].vx, starts[i].vy, 0);
  }
  const int n = 150;
  const float h = kStep, g = -9.8f;
  StepN(n);
  for (int i = 0; i < 3; ++i) {
    const Start& s = starts[i];
    const Vec3 p = PositionOf(bodies[i]);
    EXPECT_NEAR(bodies[i]->m_LinearVelocity.y, s.vy + n * g * h, 1e-3f) << i;
    // With h = 0.01 the first body drops 9.8 * 0.0001 * 11325 = 11.099, while the continuous g t^2
    // / 2 gives 11.025, so the tolerance tells the two apart.
    EXPECT_NEAR(p.y, s.y + n * h * s.vy + g * h * h * n * (n + 1) / 2.0f, 2e-3f) << i;
    EXPECT_NEAR(p.x, s.x + n * h * s.vx, 1e-3f) << i;
  }
}

TEST_F(PhysicsWorldTest, StepIntegratesAddedForceOnce) {
  m_World->SetGravity(0, 0, 0);
  RigidBody* body = CreateBox(2.0f, 1.0f, 0, 0, 0);
  body->AddForce(4.0f, 0, 0);
  StepN(2);
  // The force acts in the first step only: 4 / 2 * h = 2h. Kept for the second step as well, it
  // would give 4h.
  EXPECT_FLOAT_EQ(body->m_LinearVelocity.x, 4.0f / 2.0f * kStep);
}

// Observes what Update ran through a body under unit gravity: after n steps of h its speed is
// n h and its drop h^2 n (n + 1) / 2.
class UpdateTest : public PhysicsFixture {
 protected:
  UpdateTest() {
    m_World->SetGravity(0, -1.0f, 0);
    m_World->SetSleepingEnabled(false);
    m_Body = CreateSphere(1.0f, 1.0f, 0, 0, 0);
  }

  void ExpectSteps(int n, float h) {
    const float speed = -m_Body->m_LinearVelocity.y;
    // The drop settles the step count where the speed cannot: 25 ms gives a speed of 0.025 however
    // it is split, but three steps drop 0.000417 and two drop 0.000469.
    const float drop = -PositionOf(m_Body).y;
    EXPECT_NEAR(speed, n * h, 1e-6f);
    EXPECT_NEAR(drop, h * h * n * (n + 1) / 2.0f, 1e-7f);
  }

  // Clears the body's motion but not the world's clock reading, so the next Update measures from
  // the previous call and ExpectSteps sees that Update alone.
  void Restart() {
    m_Body->SetLinearVelocity(0, 0, 0);
    m_Body->SetPosition(0, 0, 0);
  }

  RigidBody* m_Body;
};

TEST_F(UpdateTest, FirstCallMeasuresFromZeroAndRunsTheMostSteps) {
  m_World->Update(100000, 0.01f, 4);
  ExpectSteps(4, 0.01f);
  EXPECT_EQ(m_World->GetLastUpdateMs(), 100000u);
}

TEST_F(UpdateTest, SameClockValueDoesNothing) {
  m_World->Update(100000, 0.01f, 4);
  Restart();
  m_World->Update(100000, 0.01f, 4);
  ExpectSteps(0, 0.01f);
  EXPECT_EQ(m_World->GetLastUpdateMs(), 100000u);
}

TEST_F(UpdateTest, ElapsedTimeIsSplitIntoEqualShorterSteps) {
  m_World->Update(100000, 0.01f, 4);
  Restart();
  m_World->Update(100025, 0.01f, 4);
  ExpectSteps(3, 0.025f / 3.0f);
}

TEST_F(UpdateTest, ClockGoingBackwardsReadsAsALongWaitAndIsCapped) {
  m_World->Update(1000, 0.01f, 4);
  Restart();
  m_World->Update(500, 0.01f, 4);
  // The unsigned difference 500 - 1000 wraps to 4294966796 ms, so the limit of four steps decides
  // the outcome.
  ExpectSteps(4, 0.01f);
  EXPECT_EQ(m_World->GetLastUpdateMs(), 500u);
}

TEST_F(UpdateTest, ThirtyTwoBitWrapGivesTheTrueElapsedTime) {
  m_World->Update(0xFFFFFFF0u, 0.01f, 4);
  Restart();
  m_World->Update(4, 0.01f, 4);  // 20 ms later
  // The first reading lies 16 ms below the wrap, and 16 + 4 = 20. An exact multiple of the longest
  // step still takes one step more: three of 6.67 ms, not two of 10.
  ExpectSteps(3, 0.02f / 3.0f);
}

// More than 2^31 steps' worth of elapsed time still runs the most steps.
TEST_F(UpdateTest, ElapsedTimeOfBillionsOfStepsRunsTheMostSteps) {
  m_World->Update(3000000000u, 0.001f, 4);
  ExpectSteps(4, 0.001f);
  EXPECT_EQ(m_World->GetLastUpdateMs(), 3000000000u);
}

TEST_F(PhysicsWorldTest, SolverIterationsBelowTwoAreIgnored) {
  m_World->SetSolverIterations(15);
  m_World->SetSolverIterations(1);
  m_World->SetSolverIterations(0);
  EXPECT_EQ(m_World->m_Solver.GetIterations(), 15);
  EXPECT_EQ(PhysicsWorld().m_Solver.GetIterations(), 60);
}

TEST_F(PhysicsWorldTest, SetGravityUpdatesEveryMovableBody) {
  RigidBody* box = CreateBox(2.0f, 1.0f, 0, 0, 0);
  RigidBody* floor = CreateFloor();
  // A marker value: the floor is immovable, so SetGravity must leave it as it is.
  floor->m_GravityForce = Vec3(0, 7.0f, 0);
  m_World->SetGravity(0, -20.0f, 1.0f);
  EXPECT_FLOAT_EQ(box->m_GravityForce.y, -40.0f);
  EXPECT_FLOAT_EQ(box->m_GravityForce.z, 2.0f);
  EXPECT_FLOAT_EQ(floor->m_GravityForce.y, 7.0f);
  // A body created after the change takes the new gravity at once, here times a mass of 1.
  EXPECT_FLOAT_EQ(CreateBox(1.0f, 1.0f, 0, 0, 0)->m_GravityForce.y, -20.0f);
}

TEST_F(PhysicsWorldTest, QuietBodyFallsAsleepAfterTenIntegrationsAndForceWakesIt) {
  m_World->SetGravity(0, 0, 0);
  RigidBody* body = CreateBox(1.0f, 1.0f, 0, 0, 0);
  body->SetLinearVelocity(0.05f, 0, 0);  // 0.0005 per step: quiet
  StepN(9);
  EXPECT_FALSE(body->IsAsleep());
  StepN(1);
  EXPECT_TRUE(body->IsAsleep());
  EXPECT_TRUE(m_World->m_Bodies.IsInSleepingSet(body));
  EXPECT_EQ(body->m_LinearVelocity.x, 0.0f);

  // Even a zero force wakes the body and takes it out of the sleeping set.
  body->AddForce(0, 0, 0);
  EXPECT_FALSE(body->IsAsleep());
  EXPECT_FALSE(m_World->m_Bodies.IsInSleepingSet(body));
}

TEST_F(PhysicsWorldTest, MovingBodyStaysAwakeAndNothingSleepsWithSleepingOff) {
  m_World->SetGravity(0, 0, 0);
  RigidBody* fast = CreateBox(1.0f, 1.0f, 0, 0, 0);
  // 0.002 per step, four times the quiet body's motion in the test above, is enough to keep the
  // sleep counter from running out.
  fast->SetLinearVelocity(0, 0, 0.2f);
  StepN(30);
  EXPECT_FALSE(fast->IsAsleep());

  m_World->SetSleepingEnabled(false);
  RigidBody* still = CreateBox(1.0f, 1.0f, 5, 0, 0);
  StepN(30);
  EXPECT_FALSE(still->IsAsleep());
}

TEST_F(PhysicsWorldTest, DestroyBodyKeepsTheOrderOfTheOthers) {
  RigidBody* a = CreateBox(1.0f, 1.0f, 0, 0, 0);
  RigidBody* b = CreateFloor();
  RigidBody* c = CreateSphere(1.0f, 1.0f, 0, 0, 0);
  m_World->m_Bodies.DestroyBody(b);
  ASSERT_EQ(m_World->m_Bodies.GetBodies().size(), 2u);
  EXPECT_EQ(m_World->m_Bodies.GetBodies()[0], a);
  EXPECT_EQ(m_World->m_Bodies.GetBodies()[1], c);
  EXPECT_EQ(m_World->m_Bodies.GetSleepingCount() + m_World->m_Bodies.GetAwakeCount(), 2u);
  // Ids are not renumbered: c keeps 2 although it now stands at index 1.
  EXPECT_EQ(c->m_Id, 2);
}

}  // namespace
