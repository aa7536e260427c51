#pragma once

#include <vector>

// The engine vertex of a level: position, surface and lightmap texture coordinates.
constexpr int kLevelVertexFloats = 7;

struct LevelVertex {
  float v[kLevelVertexFloats];
};

// Evaluates one 3 x 3 block of a biquadratic Bézier patch (control[row * 3 + column]) at 5 x 5
// parameter values, appending 25 vertices row by row.
void TessellatePatchBlock(const LevelVertex control[9], std::vector<LevelVertex>& out);

// The 96 indices of the 4 x 4 quads of one tessellated block, counted from `offset`.
void AppendPatchBlockIndices(int offset, std::vector<int>& out);
