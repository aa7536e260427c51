/*
 * Compares state hashes of two worlds built alike to check pausing and single steps. One world
 * goes through AdvanceSceneWorld, which obeys the global control; the other is stepped directly
 * and shows what exactly one step should give. The last test uses a control object of its own, so
 * it does not touch the shared one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "demo/builders/GroundBox.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/SimulationControl.h"
#include "demo/builders/WorldHash.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// A box falling onto the ground in a world of the given scene settings.
std::unique_ptr<PhysicsWorld> FallingBox(const SceneWorldSettings& settings) {
  auto world = CreateSceneWorld(settings);
  // Ten units high and centred at y = -5, so the ground's top is at y = 0.
  AddGroundBox(*world, {50.0f, 10.0f, 50.0f, 0.0f, -5.0f, 0.0f});
  RigidBody* box = world->m_Bodies.CreateBody();
  box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
  box->SetPosition(0.0f, 5.0f, 0.0f);
  return world;
}

class SimulationControlTest : public testing::TestWithParam<SceneWorldSettings> {
 protected:
  // The control is global: without this a failed expectation could leave the next test's world
  // paused.
  void TearDown() override { g_SimulationControl.SetPaused(false); }
};

TEST_P(SimulationControlTest, PausedWorldStandsStillAndASingleStepIsOneStep) {
  const SceneWorldSettings& settings = GetParam();
  auto world = FallingBox(settings);
  auto reference = FallingBox(settings);
  std::uint32_t clock = 1000;
  g_SimulationControl.SetPaused(true);
  const std::uint64_t start = HashWorldState(*world);
  for (int frame = 0; frame < 5; ++frame) {
    AdvanceSceneWorld(*world, settings, kSceneTimeStep, clock += 16);
  }
  EXPECT_EQ(HashWorldState(*world), start) << "paused";

  g_SimulationControl.RequestSingleStep();
  EXPECT_TRUE(g_SimulationControl.IsPaused());
  // Three frames follow one request, so a request that was not used up would leave the world more
  // than one step on.
  for (int frame = 0; frame < 3; ++frame) {
    AdvanceSceneWorld(*world, settings, kSceneTimeStep, clock += 16);
  }
  reference->Step(kSceneTimeStep);
  EXPECT_EQ(HashWorldState(*world), HashWorldState(*reference)) << "exactly one step";

  g_SimulationControl.SetPaused(false);
  AdvanceSceneWorld(*world, settings, kSceneTimeStep, clock += 16);
  // The reference still stands at one step, so a world that moves on must differ from it.
  EXPECT_NE(HashWorldState(*world), HashWorldState(*reference)) << "running again";
}

INSTANTIATE_TEST_SUITE_P(StepAndUpdateScenes, SimulationControlTest,
                         testing::Values(scene_worlds::kDominoes, scene_worlds::kConvex));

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
