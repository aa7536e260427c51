/*
 * Builds noise from integer hashing alone, with no tables or state, so pixels can be computed in
 * any order. TileableFbm sums octaves of PeriodicNoise, which blends gradients hashed at a cell's
 * four corners. HashUnit reads the same hash directly.
 */
#include "tools/assetgen/Noise.h"

#include <cmath>

namespace {

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float Fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

// The % operator keeps the sign of i, so the period is added and reduced again: i = -1 with period
// 4 gives 3, not -1.
int Wrap(int i, int period) {
  return ((i % period) + period) % period;
}

float GradientDot(int ix, int iy, float dx, float dy, int periodX, int periodY,
                  std::uint32_t seed) {
  const float angle = static_cast<float>(Hash(Wrap(ix, periodX), Wrap(iy, periodY), seed)) *
                      (6.2831853f / 4294967296.0f);
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float PeriodicNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0;
  const float fy = y - y0;
  const float n00 = GradientDot(x0, y0, fx, fy, periodX, periodY, seed);
  const float n10 = GradientDot(x0 + 1, y0, fx - 1, fy, periodX, periodY, seed);
  const float n01 = GradientDot(x0, y0 + 1, fx, fy - 1, periodX, periodY, seed);
  const float n11 = GradientDot(x0 + 1, y0 + 1, fx - 1, fy - 1, periodX, periodY, seed);
  const float u = Fade(fx);
  const float v = Fade(fy);
  const float top = n00 + (n10 - n00) * u;
  const float bottom = n01 + (n11 - n01) * u;
  // Unit gradients keep the blend within about 0.707 either way; the square root of 2 stretches
  // that to about 1.
  return (top + (bottom - top) * v) * 1.41421356f;
}

float TileableFbm(float u, float v, int cellsX, int cellsY, int octaves, std::uint32_t seed) {
  float sum = 0;
  float amplitude = 1;
  float total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Scale and period double together, so u = 1 falls on a period's end in each octave and
    // matches u = 0.
    sum += amplitude * PeriodicNoise(u * cellsX, v * cellsY, cellsX, cellsY, seed + 101u * i);
    total += amplitude;
    amplitude *= 0.5f;
    cellsX *= 2;
    cellsY *= 2;
  }
  return sum / total;
}

float HashUnit(int x, int y, std::uint32_t seed) {
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}
