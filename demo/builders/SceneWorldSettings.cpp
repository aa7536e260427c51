/*
 * Turns a scene's settings into a new world the caller owns, then moves it on each frame; the
 * advance mode is not stored in the world, so every frame must pass the settings again.
 */
#include "demo/builders/SceneWorldSettings.h"

#include "physics/dynamics/PhysicsWorld.h"

std::unique_ptr<PhysicsWorld> CreateSceneWorld(const SceneWorldSettings& settings) {
  auto world = std::make_unique<PhysicsWorld>();
  world->SetGravity(0.0f, settings.gravity, 0.0f);
  if (settings.solverIterations != 0) world->SetSolverIterations(settings.solverIterations);
  if (settings.sleeping != SceneWorldSettings::Sleeping::kWorldDefault) {
    world->SetSleepingEnabled(settings.sleeping == SceneWorldSettings::Sleeping::kEnabled);
  }
  return world;
}

void TakeFrameSteps(PhysicsWorld& world, const SceneWorldSettings& settings, float dt,
                    std::uint32_t clockMs) {
  constexpr int kUpdateSteps = 4;
  if (settings.advance == WorldAdvance::kStep) {
    world.Step(dt);
  } else {
    // The dt argument has no effect on this path: elapsed time comes from clockMs, so the caller
    // must move that clock on between frames.
    world.Update(clockMs, kSceneTimeStep, kUpdateSteps);
  }
}
