/*
 * Orbits the host's camera around a target, using the mouse state in g_InputState. The angles are
 * settled first, because the eye is placed from the forward vector that Camera::Update works out.
 */
#include "demo/OrbitCamera.h"

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "input/InputState.h"

namespace {

// Radians: a drag of 100 pixels turns the view by 1.
constexpr float kTurnPerPixel = 0.01f;
constexpr float kHighestPitch = -0.1f;
constexpr float kLowestPitch = -1.5707963f;
constexpr float kZoomPerWheelUnit = 0.04f;
constexpr float kNearestDistance = 1.0f;

void TurnUnderRightButton(Camera& camera) {
  if (!g_InputState->m_RightButton) return;
  camera.m_Yaw += -static_cast<float>(g_InputState->m_DeltaX) * kTurnPerPixel;
  camera.m_Pitch += -static_cast<float>(g_InputState->m_DeltaY) * kTurnPerPixel;
  if (camera.m_Pitch > kHighestPitch) {
    camera.m_Pitch = kHighestPitch;
  } else if (camera.m_Pitch < kLowestPitch) {
    camera.m_Pitch = kLowestPitch;
  }
  camera.Update();
}

}  // namespace

void UpdateOrbitCamera(SceneHost& host, bool windowActive) {
  Camera& camera = host.m_Camera;
  float& distance = host.m_CameraDistance;
  TurnUnderRightButton(camera);
  camera.Update();
  if (windowActive) {
    distance += static_cast<float>(g_InputState->m_Wheel) * kZoomPerWheelUnit;
  }
  // Applied even when the window is inactive. From a distance of 5, a wheel delta of -100 takes
  // off 4 and lands exactly on the limit.
  if (distance < kNearestDistance) distance = kNearestDistance;

  const SceneRow* row = host.CurrentRow();
  // A row's own target takes precedence over the host's.
  const float* target = row && row->cameraTarget ? row->cameraTarget : host.m_CameraTarget;
  camera.m_LookAt = Vector3(target[0], target[1], target[2]);
  camera.m_Eye =
      Vector3(target[0] - camera.m_Forward.x * distance, target[1] - camera.m_Forward.y * distance,
              target[2] - camera.m_Forward.z * distance);
}
