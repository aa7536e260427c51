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

namespace scene_worlds {
constexpr SceneWorldSettings kDominoes{-9.8f, 15, SceneWorldSettings::Sleeping::kEnabled,
                                       WorldAdvance::kStep};
constexpr SceneWorldSettings kDestruction{-40.8f, 20, SceneWorldSettings::Sleeping::kEnabled,
                                          WorldAdvance::kUpdate};
constexpr SceneWorldSettings kBridge{-9.8f, 0, SceneWorldSettings::Sleeping::kWorldDefault,
                                     WorldAdvance::kStep};
constexpr SceneWorldSettings kChain{-40.8f, 50, SceneWorldSettings::Sleeping::kEnabled,
                                    WorldAdvance::kUpdate};
constexpr SceneWorldSettings kGears{-20.8f, 100, SceneWorldSettings::Sleeping::kDisabled,
                                    WorldAdvance::kStep};
constexpr SceneWorldSettings kStressTest{-90.8f, 15, SceneWorldSettings::Sleeping::kEnabled,
                                         WorldAdvance::kStep};
constexpr SceneWorldSettings kConvex{-9.8f, 50, SceneWorldSettings::Sleeping::kDisabled,
                                     WorldAdvance::kUpdate};
constexpr SceneWorldSettings kSquash{-300.8f, 20, SceneWorldSettings::Sleeping::kDisabled,
                                     WorldAdvance::kStep};
constexpr SceneWorldSettings kCar{-9.8f, 50, SceneWorldSettings::Sleeping::kDisabled,
                                  WorldAdvance::kUpdate};
}  // namespace scene_worlds

// A new world with the scene's gravity, solver iterations and sleeping switch.
std::unique_ptr<PhysicsWorld> CreateSceneWorld(const SceneWorldSettings& settings);

// One frame of the scene's physics: Step (dt), or Update (nowMs, 0.01, 4); while the simulation
// is paused nothing, or one Step (0.01) when a single step was asked for. The world is watched
// for the frame (WorldWatch) either way.
void AdvanceSceneWorld(PhysicsWorld& world, const SceneWorldSettings& settings, float dt,
                       std::uint32_t nowMs);
