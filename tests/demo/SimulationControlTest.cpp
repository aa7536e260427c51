/*
 * Checks how pausing, single steps, the frame clock and the thread count act on a scene's world.
 * Most tests drive a host frame by frame with clock values in milliseconds and read the result
 * from the world: by its state hash, or by the speed of a falling body. Step scenes advance by a
 * fixed step each frame, while Update scenes turn elapsed clock time into steps, so both kinds are
 * covered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "demo/HostWithWorld.h"
#include "demo/SimulationControl.h"
#include "demo/builders/GroundBox.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/WorldHash.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// A box falling onto the ground.
void AddFallingBox(PhysicsWorld& world) {
  AddGroundBox(world, {50.0f, 10.0f, 50.0f, 0.0f, -5.0f, 0.0f});
  RigidBody* box = world.m_Bodies.CreateBody();
  box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
  box->SetPosition(0.0f, 5.0f, 0.0f);
}

// The host advances a scene's world: a Step scene and an Update scene.
class SimulationControlTest : public testing::TestWithParam<const char*> {};

TEST_P(SimulationControlTest, PausedWorldStandsStillAndASingleStepIsOneStep) {
  HostWithWorld scene(GetParam());
  PhysicsWorld* world = &scene.World();
  AddFallingBox(*world);
  // A second world with the same settings and the same bodies, stepped by hand. Equal hashes then
  // mean that both worlds have taken the same steps.
  auto reference = CreateSceneWorld(FindSceneByName(GetParam())->world);
  AddFallingBox(*reference);
  std::uint32_t clock = 1000;
  scene.Host().Simulation().SetPaused(true);
  const std::uint64_t start = HashWorldState(*world);
  for (int frame = 0; frame < 5; ++frame) {
    // The clock runs on during the pause, so the world stands still because of the pause and not
    // for want of elapsed time.
    scene.Advance(clock += 16);
  }
  EXPECT_EQ(HashWorldState(*world), start) << "paused";

  scene.Host().Simulation().RequestSingleStep();
  EXPECT_TRUE(scene.Host().Simulation().IsPaused());
  // The first of these frames uses up the request; the other two must leave the world alone.
  for (int frame = 0; frame < 3; ++frame) {
    scene.Advance(clock += 16);
  }
  reference->Step(kSceneTimeStep);
  EXPECT_EQ(HashWorldState(*world), HashWorldState(*reference)) << "exactly one step";

  scene.Host().Simulation().SetPaused(false);
  scene.Advance(clock += 16);
  EXPECT_NE(HashWorldState(*world), HashWorldState(*reference)) << "running again";
}

INSTANTIATE_TEST_SUITE_P(StepAndUpdateScenes, SimulationControlTest,
                         testing::Values("dominoes", "convex"));

// The scene's clock leaves out paused time. It stands at 1016 when the pause begins and stays
// there up to the frame at 5032; the running frame at 5048 adds only the 16 ms since that frame,
// giving 1032.
TEST(SceneClockTest, APauseStopsTheScenesClockAndFreezesAllButASingleStep) {
  HostWithWorld scene("convex");
  SceneHost& host = scene.Host();
  scene.Advance(1000);
  scene.Advance(1016);
  EXPECT_EQ(host.ClockMs(), 1016u);
  EXPECT_FALSE(host.IsFrozen());

  host.Simulation().SetPaused(true);
  scene.Advance(2016);
  scene.Advance(5016);
  EXPECT_EQ(host.ClockMs(), 1016u) << "a pause of four seconds";
  EXPECT_TRUE(host.IsFrozen());
  host.Simulation().RequestSingleStep();
  EXPECT_FALSE(host.IsFrozen()) << "the frame of a single step moves on";
  scene.Advance(5032);
  EXPECT_TRUE(host.IsFrozen());
  EXPECT_EQ(host.ClockMs(), 1016u);

  host.Simulation().SetPaused(false);
  scene.Advance(5048);
  EXPECT_EQ(host.ClockMs(), 1032u) << "running again from where it stood";
  EXPECT_FALSE(host.IsFrozen());
}

// With no ground below it the sphere falls freely, so its speed divided by gravity tells how much
// time was simulated.
RigidBody* AddFallingSphere(PhysicsWorld& world) {
  RigidBody* body = world.m_Bodies.CreateBody();
  body->AddSphere(1.0f, 1.0f);
  return body;
}

TEST(SceneWorldAdvanceTest, StepScenesMoveByTheFrameStepWhateverTheClock) {
  HostWithWorld scene("dominoes");
  RigidBody* body = AddFallingSphere(scene.World());
  scene.Advance(123456u);
  EXPECT_NEAR(body->m_LinearVelocity.y, -9.8f * 0.01f, 1e-4f);
}

TEST(SceneWorldAdvanceTest, UpdateScenesFollowTheFramesClockInAtMostFourSteps) {
  HostWithWorld scene("convex");
  RigidBody* body = AddFallingSphere(scene.World());
  scene.Advance(20u);
  EXPECT_NEAR(body->m_LinearVelocity.y, -9.8f * 0.02f, 1e-4f) << "20 ms of the clock";
  // A long stall is cut to four steps of 0.01.
  scene.Advance(5020u);
  // The 5000 ms stall adds only 0.04 s to the earlier 0.02 s: six steps in all, a speed of -0.588.
  EXPECT_NEAR(body->m_LinearVelocity.y, -9.8f * 0.06f, 1e-4f);
}

TEST(SimulationThreadsTest, ChosenThreadsReachTheSceneAndEveryWorldItMakesLater) {
  HostWithWorld scene("dominoes");
  EXPECT_EQ(scene.World().GetWorkerThreads(), 1);
  scene.Host().SetWorkerThreads(3);
  EXPECT_EQ(scene.World().GetWorkerThreads(), 3);
  EXPECT_EQ(scene.Host().CreateWorld().GetWorkerThreads(), 3) << "the restarted scene's world";
  scene.Host().SetWorkerThreads(0);
  // Zero threads reads back as one.
  EXPECT_EQ(scene.Host().GetWorld()->GetWorkerThreads(), 1);
}

// SetPaused(false) clears the pending request, so the first take finds none. A later request is
// handed out once, and taking it clears it.
TEST(SimulationControlStateTest, ResumingDropsAStepAskedForWhilePaused) {
  SimulationControl control;
  control.RequestSingleStep();
  control.SetPaused(false);
  EXPECT_FALSE(control.TakeSingleStep());
  control.RequestSingleStep();
  EXPECT_TRUE(control.TakeSingleStep());
  EXPECT_FALSE(control.TakeSingleStep()) << "one step per request";
}

}  // namespace
