/*
 * Checks that a world made from a scene's settings gets that scene's gravity, solver iterations
 * and sleeping, and that AdvanceSceneWorld moves it by the right amount of time. Some scenes
 * advance by the frame step and others by a millisecond clock; the settings passed in decide
 * which. The advance tests measure the time from the speed of a falling sphere, which is gravity
 * times the time simulated.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

struct WorldCase {
  const char* scene;
  SceneWorldSettings settings;
  float gravity;
  int iterations;
  bool sleeping;
};

void PrintTo(const WorldCase& c, std::ostream* os) {
  *os << c.scene;
}

class SceneWorldSettingsTest : public ::testing::TestWithParam<WorldCase> {};

TEST_P(SceneWorldSettingsTest, WorldGetsTheSceneGravityIterationsAndSleeping) {
  const WorldCase& c = GetParam();
  auto world = CreateSceneWorld(c.settings);
  EXPECT_FLOAT_EQ(world->m_Bodies.GetGravity().y, c.gravity);
  EXPECT_FLOAT_EQ(world->m_Bodies.GetGravity().x, 0.0f);
  EXPECT_EQ(world->m_Solver.GetIterations(), c.iterations);
  EXPECT_EQ(world->IsSleepingEnabled(), c.sleeping);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneWorldSettingsTest,
    ::testing::Values(WorldCase{"Dominoes", scene_worlds::kDominoes, -9.8f, 15, true},
                      WorldCase{"Destruction", scene_worlds::kDestruction, -40.8f, 20, true},
                      WorldCase{"Bridge", scene_worlds::kBridge, -9.8f, 60, true},
                      WorldCase{"Chain", scene_worlds::kChain, -40.8f, 50, true},
                      WorldCase{"Gears", scene_worlds::kGears, -20.8f, 100, false},
                      WorldCase{"StressTest", scene_worlds::kStressTest, -90.8f, 15, true},
                      WorldCase{"Convex", scene_worlds::kConvex, -9.8f, 50, false},
                      WorldCase{"Squash", scene_worlds::kSquash, -300.8f, 20, false},
                      WorldCase{"Car", scene_worlds::kCar, -9.8f, 50, false}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return info.param.scene; });

// Nothing else is added to the world, so the sphere falls freely and its speed shows only the time
// that has passed.
RigidBody* AddFallingSphere(PhysicsWorld& world) {
  RigidBody* body = world.m_Bodies.CreateBody();
  body->AddSphere(1.0f, 1.0f);
  return body;
}

TEST(SceneWorldAdvanceTest, StepScenesMoveByTheFrameStepWhateverTheClock) {
  auto world = CreateSceneWorld(scene_worlds::kDominoes);
  RigidBody* body = AddFallingSphere(*world);
  // The large clock value must have no effect: one frame step of 0.01 gives a speed of -0.098.
  AdvanceSceneWorld(*world, scene_worlds::kDominoes, 0.01f, 123456u);
  float vx, vy, vz;
  body->GetLinearVelocity(vx, vy, vz);
  EXPECT_NEAR(vy, -9.8f * 0.01f, 1e-4f);
}

TEST(SceneWorldAdvanceTest, UpdateScenesFollowTheMillisecondClockInAtMostFourSteps) {
  auto world = CreateSceneWorld(scene_worlds::kConvex);
  RigidBody* body = AddFallingSphere(*world);
  // Here the clock counts and not the frame step: from 0 to 20 ms is 0.02 seconds, twice the 0.01
  // passed in.
  AdvanceSceneWorld(*world, scene_worlds::kConvex, 0.01f, 20u);
  float vx, vy, vz;
  body->GetLinearVelocity(vx, vy, vz);
  EXPECT_NEAR(vy, -9.8f * 0.02f, 1e-4f) << "20 ms of the clock";
  // A long stall is cut to four steps of 0.01.
  AdvanceSceneWorld(*world, scene_worlds::kConvex, 0.01f, 5020u);
  // The clock moved on by 5000 ms, but only 4 * 0.01 = 0.04 seconds are added to the earlier 0.02,
  // which makes 0.06 in all.
  body->GetLinearVelocity(vx, vy, vz);
  EXPECT_NEAR(vy, -9.8f * 0.06f, 1e-4f);
}

}  // namespace
