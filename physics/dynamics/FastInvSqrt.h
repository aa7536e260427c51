#pragma once

#include <cstdint>
#include <cstring>

// Approximate 1/sqrt(x) with one Newton refinement; every normalisation in the library uses it,
// so results match to the last bit wherever the library normalises.
inline float FastInvSqrt(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits = 0x5F3759DFu - (bits >> 1);
  float y;
  std::memcpy(&y, &bits, sizeof y);
  return y * (1.5f - 0.5f * x * y * y);
}
