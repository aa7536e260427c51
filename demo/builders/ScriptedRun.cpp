#include "demo/builders/ScriptedRun.h"

#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr std::uint32_t kFrameMs = 10;
// Update measures from its last clock value, which a new world holds at 0: the first frame's
// clock is one frame later.
constexpr std::uint32_t kFirstFrameMs = kFrameMs;

}  // namespace

ScriptedRun::ScriptedRun(const SceneWorldSettings& settings)
    : m_World(CreateSceneWorld(settings)), m_Settings(settings), m_ClockMs(kFirstFrameMs) {}

ScriptedRun::~ScriptedRun() = default;

void ScriptedRun::RunFrame(int frame) {
  ApplyInputs(frame);
  Advance();
}

void ScriptedRun::Advance() {
  AdvanceSceneWorld(*m_World, m_Settings, kSceneTimeStep, m_ClockMs);
  m_ClockMs += kFrameMs;
}

bool ScriptedRun::LeavesByDesign(const RigidBody&) const {
  return false;
}

const ScriptedRunEntry* FindScriptedRun(const std::string& name) {
  for (const ScriptedRunEntry& entry : ScriptedRuns()) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}
