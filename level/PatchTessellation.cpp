/*
 * Turns a curved patch block into a 5 x 5 vertex grid and the triangle indices that join it. Both
 * functions rely on the same row-by-row order, so `offset` must be the position of the block's
 * first vertex.
 */
#include "level/PatchTessellation.h"

namespace {

constexpr int kSamples = 5;

// Quadratic Bernstein weights at t.
void Weights(float t, float w[3]) {
  // The weights sum to 1; t = 0.25 gives 0.5625, 0.375 and 0.0625.
  w[0] = (1 - t) * (1 - t);
  w[1] = 2 * t * (1 - t);
  w[2] = t * t;
}

}  // namespace

void TessellatePatchBlock(const LevelVertex control[9], std::vector<LevelVertex>& out) {
  for (int row = 0; row < kSamples; ++row) {
    float wv[3];
    Weights(float(row) / (kSamples - 1), wv);
    for (int column = 0; column < kSamples; ++column) {
      float wu[3];
      Weights(float(column) / (kSamples - 1), wu);
      // Zeroed because the weighted control points are summed into it.
      LevelVertex vertex{};
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          const float weight = wv[j] * wu[i];
          for (int f = 0; f < kLevelVertexFloats; ++f)
            vertex.v[f] += weight * control[j * 3 + i].v[f];
        }
      }
      out.push_back(vertex);
    }
  }
}

void AppendPatchBlockIndices(int offset, std::vector<int>& out) {
  for (int row = 0; row < kSamples - 1; ++row) {
    for (int column = 0; column < kSamples - 1; ++column) {
      const int k = offset + column + kSamples * row;
      // Two triangles share the diagonal k + 1 to k + 5: with offset 0, row 1, column 2, k is 7
      // and they are 7, 8, 12 and 12, 8, 13.
      const int triangles[6] = {k, k + 1, k + kSamples, k + kSamples, k + 1, k + kSamples + 1};
      out.insert(out.end(), triangles, triangles + 6);
    }
  }
}
