#pragma once

#include <cstdint>

// The scenes' pseudo-random generator: a classic linear congruential generator giving values
// 0 ... 32767, process-wide and seedable, so every platform sees the same sequence (the dominoes'
// die faces depend on it being stable from frame to frame).
constexpr int kSceneRandomMax = 32767;

// The program starts as if seeded with this.
constexpr std::uint32_t kSceneRandomStartSeed = 1;

// Starts the sequence again from seed.
void SeedSceneRandom(std::uint32_t seed);
// The next value, 0 ... 32767.
int NextSceneRandom();
// a + (r mod 1001) * (b - a) * 0.001 for the next value r: [a, b] in steps of (b - a) / 1000.
float RandomRange(float a, float b);
