#pragma once

#include <vector>

#include "demo/DemoApplication.h"
#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "support/ScratchRunDirectory.h"

// A host running a scene without callbacks on the world settings of the named scene's row, its
// world made and left for the test to fill. The switch starts a music system on SDL's silent
// driver, logging into a scratch working directory.
class HostWithWorld {
 public:
  explicit HostWithWorld(const char* scene) : m_Host(RowsFor(scene)) {
    m_Host.SwitchScene(kTestScene);
    m_World = &m_Host.CreateWorld();
  }
  ~HostWithWorld() {
    m_Host.ShutdownScene();
    StopSoundSubsystem();
  }

  SceneHost& Host() { return m_Host; }
  PhysicsWorld& World() { return *m_World; }
  // One frame's advance on the given clock reading.
  void Advance(std::uint32_t clockMs) {
    FrameInput input;
    input.clockMs = clockMs;
    m_Host.BeginFrame(input);
    m_Host.AdvanceWorld(kSceneTimeStep);
  }

 private:
  static constexpr int kTestScene = 1;
  static std::vector<SceneRow> RowsFor(const char* scene) {
    std::vector<SceneRow> rows = SceneRows();
    for (SceneRow& row : rows) {
      if (row.number != kTestScene) continue;
      row.callbacks = {};
      row.world = FindSceneByName(scene)->world;
    }
    return rows;
  }

  ScratchRunDirectory m_RunDirectory{"pellix-host", {"data"}};
  SceneHost m_Host;
  PhysicsWorld* m_World = nullptr;
};
