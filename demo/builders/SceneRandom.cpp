/*
 * Keeps one process-wide generator state, which every draw advances.
 */
#include "demo/builders/SceneRandom.h"

namespace {

std::uint32_t g_State = kSceneRandomStartSeed;

}  // namespace

void SeedSceneRandom(std::uint32_t seed) {
  g_State = seed;
}

int NextSceneRandom() {
  // Unsigned arithmetic wraps modulo 2^32, so overflow here is well defined.
  g_State = g_State * 1103515245u + 12345u;
  return static_cast<int>((g_State / 65536u) % 32768u);
}

float RandomRange(float a, float b) {
  // r = 822 with the range 0 to 10 gives 8.22.
  const int r = NextSceneRandom();
  return a + static_cast<float>(r % 1001) * (b - a) * 0.001f;
}
