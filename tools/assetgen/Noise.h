#pragma once

#include <cstdint>

// Gradient noise that repeats every periodX units in x and periodY units in y, so textures built
// from it tile without seams. Values are roughly in -1..1.
float PeriodicNoise(float x, float y, int periodX, int periodY, std::uint32_t seed);

// Octaves of periodic noise over one tile (u, v in 0..1), the first with cellsX x cellsY noise
// cells, each next one of double frequency and half amplitude; scaled back to roughly -1..1.
// Different cell counts in x and y stretch the pattern (wood grain).
float TileableFbm(float u, float v, int cellsX, int cellsY, int octaves, std::uint32_t seed);

// A stable pseudo-random value in 0..1 for an integer triple (cells, scratches, pips).
float HashUnit(int x, int y, std::uint32_t seed);
