#pragma once

#include "physics/dynamics/Vec3.h"

// Orientation quaternion, stored w, x, y, z.
struct Quat {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

Quat QuatMultiply(const Quat& a, const Quat& b);

// Rotation about the axis (need not be unit) by angle radians; identity for a zero axis.
Quat QuatFromAxisAngle(float ax, float ay, float az, float angle);

// Scales q to unit length with the fast inverse square root.
Quat QuatNormalise(const Quat& q);

// Row-major 3x3 rotation matrix of a unit quaternion.
void QuatToMatrix(const Quat& q, float out[9]);
