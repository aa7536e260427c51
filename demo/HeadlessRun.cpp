/*
 * Plays a scene from its script with no window. The constructor silences the audio, seeds the
 * generator, configures the script and switches to the scene; after that each RunFrame lets the
 * script fill one FrameInput and passes it through the host. The input's clock comes from the
 * frame counter alone, so the time a frame takes to compute never shows in it.
 */
#include "demo/HeadlessRun.h"

#include <cmath>
#include <cstdlib>

#include "demo/DemoApplication.h"
#include "demo/OrbitCamera.h"
#include "demo/builders/SceneRandom.h"

HeadlessRun::HeadlessRun(const SceneRow& row, int layout, int n)
    : m_Row(row), m_Host(SceneRows(), true) {
  // Headless means no devices: music goes to the silent driver whatever the machine has.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The program's generator as it starts.
  SeedSceneRandom(kSceneRandomStartSeed);
  // The layout and the script's n go in before SwitchScene, so the switch finds them in place.
  if (m_Row.variant) *m_Row.variant = layout > 0 ? layout : 1;
  if (m_Row.script->configure) m_Row.script->configure(n);
  m_Host.SwitchScene(m_Row.number);
}

HeadlessRun::~HeadlessRun() {
  m_Host.ShutdownScene();
  StopSoundSubsystem();
}

std::uint32_t HeadlessRun::ClockOfFrame(int frame) {
  constexpr std::uint64_t kFramesPerSecond = 60;
  // Multiplying in 64 bits before dividing keeps rounding from adding up: frames 1, 2 and 3 read
  // 100016, 100033 and 100050.
  return kStartClockMs +
         static_cast<std::uint32_t>(static_cast<std::uint64_t>(frame) * 1000u / kFramesPerSecond);
}

void HeadlessRun::RunFrame() {
  FrameInput input;
  input.clockMs = ClockOfFrame(m_Frame);
  m_Row.script->play(m_Frame, input);
  ApplyMouseInput(input);
  m_Host.BeginFrame(input);
  m_Host.HandleInput();
  UpdateOrbitCamera(m_Host, input.windowActive);
  m_Host.m_Camera.Apply();
  m_Host.SetCamera(m_Host.m_Camera);
  m_Host.Tick(false);
  ++m_Frame;
}

void HeadlessRun::RecordSteps(bool record) {
  m_Host.Watch().SetRecordWanted(WorldWatch::kDebugViews, record);
}

SceneFigures HeadlessRun::Figures() const {
  return m_Row.script->figures ? m_Row.script->figures() : SceneFigures{};
}

double HeadlessRun::Figure(const std::string& name) const {
  for (const auto& figure : Figures()) {
    if (figure.first == name) return figure.second;
  }
  // NaN compares unequal even to itself, so callers have to test with std::isnan.
  return std::nan("");
}

bool HeadlessRun::LeavesByDesign(const RigidBody& body) const {
  return m_Row.script->leavesByDesign && m_Row.script->leavesByDesign(body);
}

std::vector<const SceneRow*> ScriptedScenes() {
  std::vector<const SceneRow*> scenes;
  for (const SceneRow& row : SceneRows()) {
    if (row.script) scenes.push_back(&row);
  }
  return scenes;
}

const SceneRow* FindScriptedScene(const std::string& name) {
  const SceneRow* row = FindSceneByName(name);
  return row && row->script ? row : nullptr;
}
