#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "demo/DemoScene.h"
#include "demo/FrameInput.h"
#include "demo/SceneRegistry.h"
#include "demo/SimulationControl.h"
#include "demo/StepStatistics.h"
#include "demo/WorldWatch.h"
#include "demo/builders/Picking.h"
#include "render/Camera.h"

struct InputState;
class PhysicsWorld;

// What every scene shares, owned once: the active scene and its mode, the scene's world (its
// life, its clock and its Step or Update each frame), pause, single step and restart, the world
// watch the debug views read and the statistics, the orbit camera and the scene's copy of it,
// the pick, and the frame's input record. The live frame loop, the replay, the bench and the tests
// all run the scenes through a host; scenes reach it through g_SceneHost and advance their world
// only through AdvanceWorld.
class SceneHost {
 public:
  // The host runs the scenes of the rows it is given, its scene table (the registry's rows
  // unless a test gives its own). With ownMouseRecord it makes the shared InputState record if
  // there is none (a run without devices).
  explicit SceneHost(std::vector<SceneRow> rows = SceneRows(), bool ownMouseRecord = false);
  ~SceneHost();
  SceneHost(const SceneHost&) = delete;
  SceneHost& operator=(const SceneHost&) = delete;

  // Shuts the active scene down, gives the next one a fresh music system and a reset camera,
  // and initialises it. No range check: callers pass registered scene numbers.
  void SwitchScene(int scene);
  // Rebuilds the active scene in the other mode, keeping camera and music system.
  void SetSceneMode(int mode);
  // The active scene built again from its start, as choosing its command again does.
  void RestartScene() { SwitchScene(m_CurrentScene); }
  // Shuts the active scene down (the end of a session); its callbacks run no more after that.
  void ShutdownScene();

  // One frame's scene callbacks in the loop's order, each skipped when empty; the frame starts
  // with its input record.
  void BeginFrame(const FrameInput& input);
  void HandleInput();
  // Copies the camera for picking and aiming, then hands it to the scene.
  void SetCamera(const Camera& camera);
  void Tick(bool renderingDisabled);
  void DrawOverlay();

  // A new world for the active scene with the gravity, iterations and sleeping switch of its
  // row, replacing the one it had; the host keeps it until the scene shuts down or builds again.
  PhysicsWorld& CreateWorld();
  // The active scene's world, or null.
  PhysicsWorld* GetWorld() const { return m_World.get(); }
  // One frame of the scene's physics: Step (dt) or Update (the frame's clock, 0.01, 4) as its
  // row says; while paused nothing, or one Step (0.01) when a single step was asked for. The
  // world is watched for the frame either way.
  void AdvanceWorld(float dt);

  // Takes a running frame's steps of the world: Step (dt) or Update on the frame's clock as the
  // row says (TakeFrameSteps), unless someone measuring them (the bench) puts their own in.
  using Stepper = std::function<void(PhysicsWorld& world, const SceneWorldSettings& settings,
                                     float dt, std::uint32_t clockMs)>;
  void SetStepper(Stepper stepper) { m_Stepper = std::move(stepper); }

  const FrameInput& Input() const { return m_Input; }
  // The scenes' clock: the frame's clock reading less the time spent paused, so that what a
  // scene times (its world's Update, key repeats, throw intervals) stands still in a pause.
  std::uint32_t ClockMs() const { return m_Input.clockMs - m_PausedMs; }
  // True in a frame that must change nothing the scene animates by itself (a structure's
  // growth, its rebuilds): paused, with no single step to take.
  bool IsFrozen() const { return m_Simulation.IsPaused() && !m_Simulation.IsSingleStepPending(); }
  // The scene's copy of the frame's camera; a scene may change it for its own use in a frame.
  Camera& SceneCamera() { return m_SceneCamera; }
  // The body the user holds with the mouse, in the scene's own list of candidates; a scene build
  // starts with nothing picked.
  PickState& Pick() { return m_Pick; }

  int CurrentScene() const { return m_CurrentScene; }
  int SceneMode() const { return m_SceneMode; }
  const DemoScene& CurrentSceneCallbacks() const { return m_Callbacks; }
  // The active scene's row, or null before the first switch.
  const SceneRow* CurrentRow() const { return m_Row; }

  SimulationControl& Simulation() { return m_Simulation; }
  // The threads of the scene's world from now on, and of every world the scenes make later.
  void SetWorkerThreads(int threads);
  WorldWatch& Watch() { return m_Watch; }
  StepStatistics& Statistics() { return m_Statistics; }

  // The orbit camera: it turns under the right mouse button and keeps m_CameraDistance from
  // its target, m_CameraTarget (or the point the scene's row names).
  Camera m_Camera;
  float m_CameraDistance = 10.0f;
  float m_CameraTarget[3] = {0.0f, 0.0f, 0.0f};

 private:
  void ResetCamera(const SceneRow& row);

  std::vector<SceneRow> m_SceneTable;
  std::unique_ptr<InputState> m_OwnMouseRecord;
  const SceneRow* m_Row = nullptr;
  DemoScene m_Callbacks = {};
  int m_CurrentScene = 2;
  int m_SceneMode = kSceneModeRun;
  std::unique_ptr<PhysicsWorld> m_World;
  Stepper m_Stepper = TakeFrameSteps;
  FrameInput m_Input;
  std::uint32_t m_PausedMs = 0;  // time spent paused, as the frames' clock readings count it
  bool m_HadFrame = false;
  Camera m_SceneCamera;
  PickState m_Pick;
  SimulationControl m_Simulation;
  WorldWatch m_Watch;
  StepStatistics m_Statistics{m_Watch};
};

// The host while it exists (one at a time).
extern SceneHost* g_SceneHost;
