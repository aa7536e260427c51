#pragma once

#include <cstdint>
#include <memory>

class PhysicsWorld;

// The fixed time step the frame loop hands every scene's Tick, and the largest step of Update.
constexpr float kSceneTimeStep = 0.01f;

// How a scene's world moves on each frame: a fixed Step of the frame's time step, or Update
// against the millisecond clock in at most four steps of 0.01.
enum class WorldAdvance { kStep, kUpdate };

// A scene's world set-up. Zero iterations and an unset sleeping choice leave the world's own
// defaults alone: those scenes never call the setters.
struct SceneWorldSettings {
  float gravity;
  int solverIterations;
  enum class Sleeping { kWorldDefault, kEnabled, kDisabled } sleeping;
  WorldAdvance advance;
};

// A new world with the scene's gravity, solver iterations and sleeping switch.
std::unique_ptr<PhysicsWorld> CreateSceneWorld(const SceneWorldSettings& settings);

// A running frame's steps: Step (dt), or Update (clockMs, 0.01, 4), as the settings say.
void TakeFrameSteps(PhysicsWorld& world, const SceneWorldSettings& settings, float dt,
                    std::uint32_t clockMs);
