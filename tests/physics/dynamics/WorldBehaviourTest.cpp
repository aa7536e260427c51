/*
 * Runs small scenes through the full step and checks the outcome: where bodies come to rest, when
 * they sleep, how they bounce and topple, and that nothing sinks through the ground. Tests on the
 * fixture build a scene in its world, step it a fixed number of times and compare positions with
 * the known geometry, the ground lying at y = 0. Some also follow the contacts that a body stores
 * for each partner, which outlive a step while the bodies sleep. The last test builds worlds of
 * its own and compares hashes of their end states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "physics/PhysicsFixture.h"

namespace {

constexpr float kPi = 3.14159265358979f;

using WorldBehaviourTest = PhysicsFixture;

TEST_F(WorldBehaviourTest, BoxDroppedOnTheGroundComesToRestAndFallsAsleep) {
  CreateFloor();
  RigidBody* box = CreateBox(1.0f, 1.0f, 0.0f, 2.0f, 0.0f);
  StepN(300);
  EXPECT_NEAR(PositionOf(box).y, 0.5f, 0.03f);
  EXPECT_TRUE(box->IsAsleep());
  EXPECT_TRUE(m_World->m_Bodies.IsInSleepingSet(box));
  // Compared exactly, without a tolerance: falling asleep must clear both velocities, not merely
  // find them small.
  EXPECT_EQ(LengthSq(box->m_LinearVelocity), 0.0f);
  EXPECT_EQ(LengthSq(box->m_AngularVelocity), 0.0f);

  // No step runs between the force and the check, so AddForce itself must wake the box.
  box->AddForce(0.0f, 1.0f, 0.0f);
  EXPECT_FALSE(box->IsAsleep());
  StepN(50);
  EXPECT_NEAR(PositionOf(box).y, 0.5f, 0.03f) << "woken box settles again where it was";
}

TEST_F(WorldBehaviourTest, StackOfFiveBoxesStands) {
  CreateFloor();
  std::vector<RigidBody*> stack;
  for (int i = 0; i < 5; ++i) stack.push_back(CreateBox(1.0f, 1.0f, 0.0f, 0.5f + i, 0.0f));
  StepN(400);
  for (int i = 0; i < 5; ++i) {
    const Vec3 p = PositionOf(stack[i]);
    EXPECT_NEAR(p.y, 0.5f + i, 0.05f) << i;
    EXPECT_NEAR(p.x, 0.0f, 0.05f) << i;
    EXPECT_NEAR(p.z, 0.0f, 0.05f) << i;
  }
}

TEST_F(WorldBehaviourTest, DroppedSphereBouncesLowerEachTime) {
  CreateFloor();
  RigidBody* ball = CreateSphere(1.0f, 0.5f, 0.0f, 5.0f, 0.0f);
  std::vector<float> apexes;
  float previousVy = 0.0f;
  for (int i = 0; i < 600; ++i) {
    m_World->Step(kStep);
    const float vy = ball->m_LinearVelocity.y;
    // An apex is the step at which the vertical velocity turns from upward to zero or downward:
    // 0.05 followed by -0.05 records one. The height is read after that step, so it can miss the
    // true peak by a little.
    if (previousVy > 0.0f && vy <= 0.0f) apexes.push_back(PositionOf(ball).y);
    previousVy = vy;
  }
  ASSERT_GE(apexes.size(), 2u);
  EXPECT_LT(apexes[0], 5.0f);
  // The centre rests at 0.5, so a first apex above 0.8 means a bounce of more than 0.3.
  EXPECT_GT(apexes[0], 0.8f);
  for (size_t i = 1; i < apexes.size(); ++i) EXPECT_LT(apexes[i], apexes[i - 1]) << i;
  EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.03f);
}

// Dominoes of the dominoes scene (1.5 wide, 3 tall, 0.375 thick, slippery against each other)
// on a gripping floor, stood on a ring at half their height apart.
TEST_F(WorldBehaviourTest, RingOfDominoesFallsWhenTheFirstIsPushed) {
  CreateFloor()->m_Shapes[0]->SetFrictionLimit(100000.0f);
  const int count = 24;
  const float radius = 6.0f;
  std::vector<RigidBody*> dominoes;
  for (int i = 0; i < count; ++i) {
    // Neighbours stand 15 degrees apart, an arc of 2 * pi * 6 / 24, about 1.57.
    const float phi = 2.0f * kPi * i / count;
    RigidBody* domino = m_World->m_Bodies.CreateBody();
    BodyShape* shape = domino->AddBox(0.16875f, 0.375f, 3.0f, 1.5f);
    shape->SetFrictionLimit(1.0f);
    shape->SetRestitution(0.8f);
    domino->SetPosition(radius * std::cos(phi), 1.5f, radius * std::sin(phi));
    // Thin side along the ring, so each falls onto the next.
    domino->Rotate(0.0f, 1.0f, 0.0f, -(phi + kPi / 2));
    dominoes.push_back(domino);
  }
  StepN(20);
  for (RigidBody* domino : dominoes) EXPECT_NEAR(PositionOf(domino).y, 1.5f, 0.01f);
  dominoes[0]->SetAngularVelocity(2.0f, 0.0f, 0.0f);  // tips its top towards the next one
  // A zero force adds no motion, but AddForce is also the call that wakes a sleeping body.
  dominoes[0]->AddForce(0.0f, 0.0f, 0.0f);
  StepN(1000);
  // An upright domino has its centre at 1.5, a flat one at about 0.19. Below 1.0 it has tipped by
  // more than about 55 degrees, so one left leaning on its neighbour passes too.
  for (int i = 0; i < count; ++i) EXPECT_LT(PositionOf(dominoes[i]).y, 1.0f) << i;
}

TEST_F(WorldBehaviourTest, NothingPassesThroughTheGround) {
  CreateFloor();
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 16; ++i) {
    const float x = static_cast<float>(i % 4) * 3.0f - 4.5f, z = static_cast<float>(i / 4) * 3.0f;
    RigidBody* body = (i % 2 == 0) ? CreateBox(2.0f, 1.0f, x, 3.0f + i, z)
                                   : CreateSphere(2.0f, 0.6f, x, 3.0f + i, z);
    body->Rotate(1.0f, 0.0f, 1.0f, 0.4f * i);
    body->SetLinearVelocity(0.0f, -25.0f, 0.0f);
    bodies.push_back(body);
  }
  // Checked after every step, so a body that sinks through the surface and is pushed back up later
  // still fails.
  for (int step = 0; step < 400; ++step) {
    m_World->Step(kStep);
    for (RigidBody* body : bodies) ASSERT_GT(PositionOf(body).y, 0.0f) << "step " << step;
  }
}

TEST_F(WorldBehaviourTest, RestingPairKeepsItsPersistentContactsWhileAsleep) {
  CreateFloor();
  RigidBody* lower = CreateBox(1.0f, 1.0f, 0.0f, 0.5f, 0.0f);
  RigidBody* upper = CreateBox(1.0f, 1.0f, 0.0f, 1.5f, 0.0f);
  StepN(100);
  ASSERT_TRUE(lower->IsAsleep() && upper->IsAsleep());
  // Asserted before the entry is read: operator[] on a map adds an empty entry for a missing key,
  // and two empty lists would compare equal below.
  ASSERT_EQ(lower->m_PartnerContacts.count(upper), 1u);
  const std::vector<Constraint*> held = lower->m_PartnerContacts[upper];
  StepN(20);
  EXPECT_EQ(lower->m_PartnerContacts[upper], held) << "sleeping pairs are not retested";

  m_World->SetSleepingEnabled(false);
  StepN(5);
  EXPECT_EQ(lower->m_PartnerContacts[upper], held) << "the plain loop leaves them alone";
  EXPECT_NEAR(PositionOf(upper).y, 1.5f, 0.05f);
}

TEST_F(WorldBehaviourTest, DestroyingABodyOnAStackLetsTheOneAboveFall) {
  CreateFloor();
  RigidBody* lower = CreateBox(1.0f, 1.0f, 0.0f, 0.5f, 0.0f);
  RigidBody* upper = CreateBox(1.0f, 1.0f, 0.0f, 1.5f, 0.0f);
  StepN(100);
  // The upper box touched only the lower one, so its partner map must be empty at once, before
  // another step. It must also wake without help, or it would hang at 1.5.
  m_World->m_Bodies.DestroyBody(lower);
  EXPECT_TRUE(upper->m_PartnerContacts.empty());
  StepN(100);
  EXPECT_NEAR(PositionOf(upper).y, 0.5f, 0.05f);
}

// Same scene, same steps, same bits: guards refactors of the step against hidden state.
std::uint64_t RunAndHash() {
  PhysicsWorld world;
  world.SetGravity(0.0f, -9.8f, 0.0f);
  world.SetSolverIterations(20);
  RigidBody* floor = world.m_Bodies.CreateBody();
  floor->AddBox(-1.0f, 50.0f, 10.0f, 50.0f);
  floor->SetPosition(0.0f, -5.0f, 0.0f);
  for (int i = 0; i < 12; ++i) {
    RigidBody* body = world.m_Bodies.CreateBody();
    if (i % 3 == 0) {
      body->AddSphere(1.0f, 0.5f);
    } else {
      body->AddBox(1.0f + 0.1f * i, 1.0f, 0.8f, 1.2f);
    }
    body->SetPosition(0.3f * (i % 4), 1.0f + 1.1f * i, 0.2f * (i % 3));
    body->Rotate(0.3f, 1.0f, 0.2f, 0.7f * i);
  }
  for (int step = 0; step < 300; ++step) world.Step(0.01f);

  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the bit patterns
  // Copying the bits keeps apart values that compare equal, such as 0 and -0. Taking the bytes by
  // shifts, lowest first, makes the hash independent of the machine's byte order.
  auto mix = [&hash](float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int b = 0; b < 4; ++b) {
      hash ^= (bits >> (8 * b)) & 0xFFu;
      hash *= 1099511628211ull;
    }
  };
  for (const RigidBody* body : world.m_Bodies.GetBodies()) {
    for (int c = 0; c < 3; ++c) mix(body->m_Position[c]);
    mix(body->m_Orientation.w);
    mix(body->m_Orientation.x);
    mix(body->m_Orientation.y);
    mix(body->m_Orientation.z);
  }
  return hash;
}

TEST(DeterminismTest, TwoRunsOfTheSameSceneEndInTheSameState) {
  // Both runs share one process, so anything the first leaves behind in program-wide state could
  // show in the second.
  const std::uint64_t first = RunAndHash();
  EXPECT_EQ(RunAndHash(), first);
}

}  // namespace
