/*
 * Turns an eye and three angles into view vectors. Set recomputes them at once, but Rotate changes
 * only the angles, so Update must follow it before the vectors match again.
 */
#include "render/Camera.h"

#include <cmath>

#include "render/GraphicsSubsystem.h"

void Camera::Set(float eyeX, float eyeY, float eyeZ, float yaw, float pitch, float roll) {
  m_Eye = Vector3(eyeX, eyeY, eyeZ);
  m_Yaw = yaw;
  m_Pitch = pitch;
  m_Roll = roll;
  Update();
}

void Camera::Rotate(float yaw, float pitch, float roll) {
  m_Yaw += yaw;
  m_Pitch += pitch;
  m_Roll += roll;
}

void Camera::Update() {
  const float sy = std::sin(m_Yaw), cy = std::cos(m_Yaw);
  const float sp = std::sin(m_Pitch), cp = std::cos(m_Pitch);
  const float sr = std::sin(m_Roll), cr = std::cos(m_Roll);
  m_Forward = Vector3(cp * sy, sp, -cy * cp);
  m_LookAt = m_Eye + m_Forward;
  m_Up = Vector3(-cy * sr - sy * sp * cr, cp * cr, cy * sp * cr - sy * sr);
  // Forward and up are perpendicular unit vectors, so no normalizing is needed.
  m_Right = m_Forward.Cross(m_Up);
}

void Camera::Apply() const {
  if (g_Graphics) g_Graphics->SetCamera(*this);
}
