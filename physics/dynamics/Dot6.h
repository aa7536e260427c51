#pragma once

// Product of a Jacobian row (linear x, y, z, angular x, y, z) with six body velocity values,
// summed in row order.
inline float Dot6(const float* a, const float* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] + a[4] * b[4] + a[5] * b[5];
}
