/*
 * Fills, multiplies, rotates and inverts 3x3 matrices in arrays the caller provides.
 */
#include "physics/dynamics/Matrix3.h"

void Mat3Identity(float out[9]) {
  for (int i = 0; i < 9; ++i) out[i] = (i % 4 == 0) ? 1.0f : 0.0f;
}

void Mat3Zero(float out[9]) {
  for (int i = 0; i < 9; ++i) out[i] = 0.0f;
}

void Mat3Multiply(const float a[9], const float b[9], float out[9]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      out[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
    }
  }
}

void Mat3RotateTensor(const float r[9], const float m[9], float out[9]) {
  // Holding r * m here lets out be the same array as m, but not r, which the loop below still
  // reads.
  float rm[9];
  Mat3Multiply(r, m, rm);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      out[3 * i + j] =
          rm[3 * i] * r[3 * j] + rm[3 * i + 1] * r[3 * j + 1] + rm[3 * i + 2] * r[3 * j + 2];
    }
  }
}

void Mat3Inverse(const float m[9], float out[9]) {
  // These first-row cofactors give both the determinant and, once scaled, out's first column. For
  // diag(2, 4, 5), c00 is 20, the determinant 40 and out[0] 0.5.
  const float c00 = m[4] * m[8] - m[5] * m[7];
  const float c01 = m[5] * m[6] - m[3] * m[8];
  const float c02 = m[3] * m[7] - m[4] * m[6];
  const float inv = 1.0f / (m[0] * c00 + m[1] * c01 + m[2] * c02);
  // out must not be m: out[0] is written before m[0] is read again for out[4].
  out[0] = c00 * inv;
  out[1] = (m[2] * m[7] - m[1] * m[8]) * inv;
  out[2] = (m[1] * m[5] - m[2] * m[4]) * inv;
  out[3] = c01 * inv;
  out[4] = (m[0] * m[8] - m[2] * m[6]) * inv;
  out[5] = (m[2] * m[3] - m[0] * m[5]) * inv;
  out[6] = c02 * inv;
  out[7] = (m[1] * m[6] - m[0] * m[7]) * inv;
  out[8] = (m[0] * m[4] - m[1] * m[3]) * inv;
}
