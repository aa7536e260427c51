/*
 * Owns the state of the running scene, the view options and the camera, and moves the program from
 * one scene or mode to another. FillSceneTable must run before the first SwitchScene, because a
 * switch copies its callbacks from SceneTable.
 */
#include "demo/DemoApplication.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/SceneDescriptors.h"

DemoScene SceneTable[kSceneCount];
DemoScene CurrentSceneCallbacks = {};
int CurrentScene = kDominoesScene;
int SceneMode = kSceneModeRun;
bool LightingEnabled = true;
bool TexturingEnabled = true;
bool WireframeEnabled = false;
bool RenderingDisabled = false;
bool FrameRateLocked = true;
std::uint16_t LastCommand = command::kDominoes1;
Camera g_Camera;
float CameraDistance = 10.0f;
float CameraTarget[3] = {0.0f, 0.0f, 0.0f};

namespace {

constexpr float kStartDistance = 90.0f;
constexpr float kStartEyeZ = 100.0f;
constexpr float kStartPitch = -0.7853981f;
constexpr float kStartYaw = -0.7853981f;
constexpr float kDominoesStartYaw = 1.5707963f;

void ResetCamera(int scene) {
  g_Camera.m_Eye = Vector3(0.0f, 0.0f, kStartEyeZ);
  g_Camera.m_LookAt = Vector3(0.0f, 0.0f, 0.0f);
  for (float& c : CameraTarget) c = 0.0f;
  g_Camera.m_Pitch = kStartPitch;
  g_Camera.m_Yaw = scene == kDominoesScene ? kDominoesStartYaw : kStartYaw;
  CameraDistance = kStartDistance;
}

}  // namespace

void FillSceneTable() {
  for (const SceneDescriptor& scene : SceneDescriptors()) {
    SceneTable[scene.number] = scene.callbacks;
  }
}

// The order matters: the old scene shuts down through its own callbacks before they are replaced,
// and camera and CurrentScene are already set when Init runs. At startup the callbacks are null,
// so the first switch shuts nothing down. Passing the current scene restarts it.
void SwitchScene(int scene) {
  if (CurrentSceneCallbacks.Shutdown) CurrentSceneCallbacks.Shutdown(SceneMode);
  RestartSoundSubsystem();
  CurrentSceneCallbacks = SceneTable[scene];
  ResetCamera(scene);
  CurrentScene = scene;
  if (CurrentSceneCallbacks.Init) CurrentSceneCallbacks.Init(SceneMode);
}

void SetSceneMode(int mode) {
  if (mode == SceneMode) return;
  if (!CurrentSceneCallbacks.Shutdown || !CurrentSceneCallbacks.Init) return;
  // Shutdown still gets the old mode, Init the new one.
  CurrentSceneCallbacks.Shutdown(SceneMode);
  SceneMode = mode;
  CurrentSceneCallbacks.Init(mode);
}
