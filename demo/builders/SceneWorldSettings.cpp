/*
 * Creates a scene's world from its settings and moves it on by one frame at a time.
 * AdvanceSceneWorld brackets the actual step with the watch and the statistics, and StepOrUpdate
 * decides between pausing, a fixed step and a clock-driven update.
 */
#include "demo/builders/SceneWorldSettings.h"

#include "demo/builders/SimulationControl.h"
#include "demo/builders/StepStatistics.h"
#include "demo/builders/WorldWatch.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kSceneTimeSteps = 4;

}  // namespace

std::unique_ptr<PhysicsWorld> CreateSceneWorld(const SceneWorldSettings& settings) {
  auto world = std::make_unique<PhysicsWorld>();
  world->SetGravity(0.0f, settings.gravity, 0.0f);
  // Zero means the scene has no wish of its own, so the setter must not be called with it.
  if (settings.solverIterations != 0) world->SetSolverIterations(settings.solverIterations);
  if (settings.sleeping != SceneWorldSettings::Sleeping::kWorldDefault) {
    world->SetSleepingEnabled(settings.sleeping == SceneWorldSettings::Sleeping::kEnabled);
  }
  return world;
}

namespace {

void StepOrUpdate(PhysicsWorld& world, const SceneWorldSettings& settings, float dt,
                  std::uint32_t nowMs) {
  if (g_SimulationControl.IsPaused()) {
    // A single step is one fixed step whatever the scene's way of advancing: the clock of an
    // Update scene has run on while paused.
    if (g_SimulationControl.TakeSingleStep()) world.Step(kSceneTimeStep);
    return;
  }
  // The kStep way uses dt and ignores the clock; kUpdate uses nowMs and ignores dt.
  if (settings.advance == WorldAdvance::kStep) {
    world.Step(dt);
  } else {
    world.Update(nowMs, kSceneTimeStep, kSceneTimeSteps);
  }
}

}  // namespace

void AdvanceSceneWorld(PhysicsWorld& world, const SceneWorldSettings& settings, float dt,
                       std::uint32_t nowMs) {
  g_WorldWatch.Watch(world);
  // The two statistics calls must enclose the step, and they run on paused frames as well.
  g_StepStatistics.BeforeAdvance(world);
  StepOrUpdate(world, settings, dt, nowMs);
  g_StepStatistics.AfterAdvance(world);
}
