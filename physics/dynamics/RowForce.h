#pragma once

#include "physics/dynamics/RigidBody.h"
#include "physics/dynamics/Vec3.h"

// Adds the force lambda of one row to a body through its half of the row, j = (d, r x d); a
// body that cannot move takes none.
inline void ApplyRowHalfForce(RigidBody& body, const float* j, float lambda) {
  if (body.IsImmovable()) return;
  body.m_Force += Vec3(j[0], j[1], j[2]) * lambda;
  body.m_Torque += Vec3(j[3], j[4], j[5]) * lambda;
}
