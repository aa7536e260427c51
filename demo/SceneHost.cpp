#include "demo/SceneHost.h"

#include "demo/DemoApplication.h"
#include "input/InputState.h"
#include "physics/dynamics/PhysicsWorld.h"

SceneHost* g_SceneHost = nullptr;

namespace {

constexpr float kStartDistance = 90.0f;
constexpr float kStartEyeZ = 100.0f;
constexpr float kStartPitch = -0.7853981f;

}  // namespace

SceneHost::SceneHost(std::vector<SceneRow> rows, bool ownMouseRecord)
    : m_SceneTable(std::move(rows)) {
  if (ownMouseRecord && !g_InputState) m_OwnMouseRecord = std::make_unique<InputState>();
  g_SceneHost = this;
}

SceneHost::~SceneHost() {
  ShutdownScene();
  g_SceneHost = nullptr;
}

void SceneHost::ResetCamera(const SceneRow& row) {
  m_Camera.m_Eye = Vector3(0.0f, 0.0f, kStartEyeZ);
  m_Camera.m_LookAt = Vector3(0.0f, 0.0f, 0.0f);
  for (float& c : m_CameraTarget) c = 0.0f;
  m_Camera.m_Pitch = kStartPitch;
  m_Camera.m_Yaw = row.startYaw;
  m_CameraDistance = kStartDistance;
}

void SceneHost::SwitchScene(int scene) {
  ShutdownScene();
  RestartSoundSubsystem();
  m_Row = nullptr;
  for (const SceneRow& row : m_SceneTable) {
    if (row.number == scene) m_Row = &row;
  }
  m_Callbacks = m_Row ? m_Row->callbacks : DemoScene{};
  if (m_Row) ResetCamera(*m_Row);
  m_SceneCamera = Camera();
  m_Pick = PickState();
  m_CurrentScene = scene;
  if (m_Callbacks.Init) m_Callbacks.Init(m_SceneMode);
}

void SceneHost::SetSceneMode(int mode) {
  if (mode == m_SceneMode) return;
  if (!m_Callbacks.Shutdown || !m_Callbacks.Init) return;
  m_World.reset();
  m_Callbacks.Shutdown(m_SceneMode);
  m_SceneCamera = Camera();
  m_Pick = PickState();
  m_SceneMode = mode;
  m_Callbacks.Init(mode);
}

// The world goes first, as the scenes' own state always released it before their meshes: a
// level body must not outlive the mesh it collides with. The callbacks are forgotten with the
// scene, so a later shutdown (the host's own end after a session's) finds nothing to shut.
void SceneHost::ShutdownScene() {
  m_Watch.Forget();
  m_World.reset();
  if (m_Callbacks.Shutdown) m_Callbacks.Shutdown(m_SceneMode);
  m_Callbacks = {};
}

void SceneHost::BeginFrame(const FrameInput& input) {
  // The time since the last frame passed in a pause when the pause went on through this frame.
  if (m_HadFrame && m_Simulation.IsPaused()) m_PausedMs += input.clockMs - m_Input.clockMs;
  m_HadFrame = true;
  m_Input = input;
  m_Watch.Forget();
}

void SceneHost::HandleInput() {
  if (m_Callbacks.HandleInput) m_Callbacks.HandleInput(m_SceneMode);
}

void SceneHost::SetCamera(const Camera& camera) {
  m_SceneCamera = camera;
  if (m_Callbacks.SetCamera) m_Callbacks.SetCamera(camera);
}

void SceneHost::Tick(bool renderingDisabled) {
  if (m_Callbacks.Tick) m_Callbacks.Tick(kSceneTimeStep, m_SceneMode, renderingDisabled);
}

void SceneHost::DrawOverlay() {
  if (m_Callbacks.DrawOverlay) m_Callbacks.DrawOverlay();
}

PhysicsWorld& SceneHost::CreateWorld() {
  m_World.reset();
  m_World = CreateSceneWorld(m_Row->world);
  m_World->SetWorkerThreads(m_Simulation.GetWorkerThreads());
  return *m_World;
}

void SceneHost::SetWorkerThreads(int threads) {
  m_Simulation.SetWorkerThreads(threads);
  if (m_World) m_World->SetWorkerThreads(m_Simulation.GetWorkerThreads());
}

void SceneHost::AdvanceWorld(float dt) {
  if (!m_World) return;
  PhysicsWorld& world = *m_World;
  m_Watch.Watch(world);
  m_Statistics.BeforeAdvance(world);
  if (m_Simulation.IsPaused()) {
    // A single step is one fixed step whatever the scene's way of advancing.
    if (m_Simulation.TakeSingleStep()) world.Step(kSceneTimeStep);
  } else {
    m_Stepper(world, m_Row->world, dt, ClockMs());
  }
  m_Statistics.AfterAdvance(world);
}
