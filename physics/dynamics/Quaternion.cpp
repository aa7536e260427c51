/*
 * Builds, composes and rescales w-first quaternions and expands them into matrices. QuatToMatrix
 * assumes unit length without checking it, so a composed product goes through QuatNormalise first.
 */
#include "physics/dynamics/Quaternion.h"

#include <cmath>

#include "physics/dynamics/FastInvSqrt.h"

Quat QuatMultiply(const Quat& a, const Quat& b) {
  return {
      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
      a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z, a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x};
}

Quat QuatFromAxisAngle(float ax, float ay, float az, float angle) {
  const float lengthSq = ax * ax + ay * ay + az * az;
  // Negated so that a NaN length also yields the identity.
  if (!(lengthSq > 0.0f)) return {};
  const float half = angle * 0.5f;
  // Folds the scaling of the axis to unit length into the sine: axis (0, 2, 0) gives lengthSq 4,
  // so k is about sin(half) / 2 and y about sin(half).
  const float k = std::sin(half) * FastInvSqrt(lengthSq);
  return {std::cos(half), ax * k, ay * k, az * k};
}

Quat QuatNormalise(const Quat& q) {
  const float k = FastInvSqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  return {q.w * k, q.x * k, q.y * k, q.z * k};
}

void QuatToMatrix(const Quat& q, float out[9]) {
  const float w = q.w, x = q.x, y = q.y, z = q.z;
  out[0] = 1.0f - 2.0f * (y * y + z * z);
  out[1] = 2.0f * (x * y - w * z);
  out[2] = 2.0f * (x * z + w * y);
  out[3] = 2.0f * (x * y + w * z);
  out[4] = 1.0f - 2.0f * (x * x + z * z);
  out[5] = 2.0f * (y * z - w * x);
  out[6] = 2.0f * (x * z - w * y);
  out[7] = 2.0f * (y * z + w * x);
  out[8] = 1.0f - 2.0f * (x * x + y * y);
}
