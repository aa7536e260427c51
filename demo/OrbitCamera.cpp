/*
 * Turns mouse input into the camera's pose for one frame. The order matters: drag first changes
 * yaw and pitch, Update then runs on the new angles, the wheel changes the distance, and last the
 * eye is set from m_Forward and that distance. Angles and distance persist between frames in
 * g_Camera and CameraDistance, which a scene switch resets.
 */
#include "demo/OrbitCamera.h"

#include "demo/DemoState.h"
#include "demo/scenes/Scenes.h"
#include "input/InputState.h"

namespace {

constexpr float kTurnPerPixel = 0.01f;
constexpr float kHighestPitch = -0.1f;
constexpr float kLowestPitch = -1.5707963f;
constexpr float kZoomPerWheelUnit = 0.04f;
constexpr float kNearestDistance = 1.0f;

void TurnUnderRightButton() {
  if (!g_InputState->m_RightButton) return;
  g_Camera.m_Yaw += -static_cast<float>(g_InputState->m_DeltaX) * kTurnPerPixel;
  g_Camera.m_Pitch += -static_cast<float>(g_InputState->m_DeltaY) * kTurnPerPixel;
  if (g_Camera.m_Pitch > kHighestPitch) {
    g_Camera.m_Pitch = kHighestPitch;
  } else if (g_Camera.m_Pitch < kLowestPitch) {
    g_Camera.m_Pitch = kLowestPitch;
  }
  g_Camera.Update();
}

}  // namespace

void UpdateOrbitCamera(bool windowActive) {
  TurnUnderRightButton();
  g_Camera.Update();
  if (windowActive) {
    CameraDistance += static_cast<float>(g_InputState->m_Wheel) * kZoomPerWheelUnit;
  }
  // The limit applies on inactive frames too, so a too small distance set elsewhere is also
  // corrected.
  if (CameraDistance < kNearestDistance) CameraDistance = kNearestDistance;

  const float* target = CurrentScene == kDominoesScene ? BallPosition : CameraTarget;
  g_Camera.m_LookAt = Vector3(target[0], target[1], target[2]);
  g_Camera.m_Eye = Vector3(target[0] - g_Camera.m_Forward.x * CameraDistance,
                           target[1] - g_Camera.m_Forward.y * CameraDistance,
                           target[2] - g_Camera.m_Forward.z * CameraDistance);
}
