#pragma once

#include <cmath>

#include "physics/dynamics/RigidBody.h"

// Every number that moves a body is finite: rotation, position and both velocities.
inline bool IsFiniteBody(const RigidBody& body) {
  for (float r : body.m_Rotation) {
    if (!std::isfinite(r)) return false;
  }
  return IsFinite(body.m_Position) && IsFinite(body.m_LinearVelocity) &&
         IsFinite(body.m_AngularVelocity);
}
