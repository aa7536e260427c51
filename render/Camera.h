#pragma once

#include "render/Math3D.h"

// The view: an eye and three angles (radians), from which Update derives the viewing direction,
// the look-at point and the up and right vectors.
class Camera {
 public:
  // Stores the eye and the angles, then Update.
  void Set(float eyeX, float eyeY, float eyeZ, float yaw, float pitch, float roll);
  // Adds to the angles; no update and no limits (the caller clamps the pitch).
  void Rotate(float yaw, float pitch, float roll);
  // With all angles 0 the camera looks along -z with up (0, 1, 0); yaw turns about y, pitch
  // raises the view, roll tilts the up vector about the view direction.
  void Update();
  // GraphicsSubsystem::SetCamera with this camera.
  void Apply() const;

  Vector3 m_Eye;
  Vector3 m_LookAt;
  Vector3 m_Up;
  Vector3 m_Forward;
  Vector3 m_Right;
  float m_Yaw = 0.0f;
  float m_Pitch = 0.0f;
  float m_Roll = 0.0f;
};
