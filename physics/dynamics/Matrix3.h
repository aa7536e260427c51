#pragma once

#include "physics/dynamics/Vec3.h"

// Row-major 3x3 matrices as nine floats: element (i, j) at index 3i + j.

void Mat3Identity(float out[9]);
void Mat3Zero(float out[9]);
inline bool Mat3IsZero(const float m[9]) {
  for (int i = 0; i < 9; ++i) {
    if (m[i] != 0.0f) return false;
  }
  return true;
}

// out = a * b; out may not alias a or b.
void Mat3Multiply(const float a[9], const float b[9], float out[9]);

// out = r * m * transpose(r): a body-frame tensor expressed in the frame r maps into.
void Mat3RotateTensor(const float r[9], const float m[9], float out[9]);

// Adjugate over determinant; a singular matrix yields non-finite entries.
void Mat3Inverse(const float m[9], float out[9]);

inline Vec3 Mat3Transform(const float m[9], const Vec3& v) {
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
          m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

inline Vec3 Mat3Column(const float m[9], int j) {
  return {m[j], m[3 + j], m[6 + j]};
}
