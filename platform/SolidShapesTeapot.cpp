#include "platform/SolidShapesTeapot.h"

#include <cmath>

namespace platform {
namespace {

// The published control data: ten patches over 127 points, z up. The rim, body, lid and bottom
// patches cover a quarter turn and are mirrored into all four quadrants; the handle and spout
// cover half and are mirrored across y = 0.
constexpr int kPatches = 10;
constexpr int kQuarterTurnPatches = 6;
constexpr int kPatchIndices[kPatches][16] = {
    {102, 103, 104, 105, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},                // rim
    {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27},              // body
    {24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40},              // body
    {96, 96, 96, 96, 97, 98, 99, 100, 101, 101, 101, 101, 0, 1, 2, 3},             // lid
    {0, 1, 2, 3, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117},      // lid
    {118, 118, 118, 118, 124, 122, 119, 121, 123, 126, 125, 120, 40, 39, 38, 37},  // bottom
    {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56},              // handle
    {53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 28, 65, 66, 67},              // handle
    {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83},              // spout
    {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95},              // spout
};

constexpr float kPoints[127][3] = {
    {0.2f, 0, 2.7f},
    {0.2f, -0.112f, 2.7f},
    {0.112f, -0.2f, 2.7f},
    {0, -0.2f, 2.7f},
    {1.3375f, 0, 2.53125f},
    {1.3375f, -0.749f, 2.53125f},
    {0.749f, -1.3375f, 2.53125f},
    {0, -1.3375f, 2.53125f},
    {1.4375f, 0, 2.53125f},
    {1.4375f, -0.805f, 2.53125f},
    {0.805f, -1.4375f, 2.53125f},
    {0, -1.4375f, 2.53125f},
    {1.5f, 0, 2.4f},
    {1.5f, -0.84f, 2.4f},
    {0.84f, -1.5f, 2.4f},
    {0, -1.5f, 2.4f},
    {1.75f, 0, 1.875f},
    {1.75f, -0.98f, 1.875f},
    {0.98f, -1.75f, 1.875f},
    {0, -1.75f, 1.875f},
    {2, 0, 1.35f},
    {2, -1.12f, 1.35f},
    {1.12f, -2, 1.35f},
    {0, -2, 1.35f},
    {2, 0, 0.9f},
    {2, -1.12f, 0.9f},
    {1.12f, -2, 0.9f},
    {0, -2, 0.9f},
    {-2, 0, 0.9f},
    {2, 0, 0.45f},
    {2, -1.12f, 0.45f},
    {1.12f, -2, 0.45f},
    {0, -2, 0.45f},
    {1.5f, 0, 0.225f},
    {1.5f, -0.84f, 0.225f},
    {0.84f, -1.5f, 0.225f},
    {0, -1.5f, 0.225f},
    {1.5f, 0, 0.15f},
    {1.5f, -0.84f, 0.15f},
    {0.84f, -1.5f, 0.15f},
    {0, -1.5f, 0.15f},
    {-1.6f, 0, 2.025f},
    {-1.6f, -0.3f, 2.025f},
    {-1.5f, -0.3f, 2.25f},
    {-1.5f, 0, 2.25f},
    {-2.3f, 0, 2.025f},
    {-2.3f, -0.3f, 2.025f},
    {-2.5f, -0.3f, 2.25f},
    {-2.5f, 0, 2.25f},
    {-2.7f, 0, 2.025f},
    {-2.7f, -0.3f, 2.025f},
    {-3, -0.3f, 2.25f},
    {-3, 0, 2.25f},
    {-2.7f, 0, 1.8f},
    {-2.7f, -0.3f, 1.8f},
    {-3, -0.3f, 1.8f},
    {-3, 0, 1.8f},
    {-2.7f, 0, 1.575f},
    {-2.7f, -0.3f, 1.575f},
    {-3, -0.3f, 1.35f},
    {-3, 0, 1.35f},
    {-2.5f, 0, 1.125f},
    {-2.5f, -0.3f, 1.125f},
    {-2.65f, -0.3f, 0.9375f},
    {-2.65f, 0, 0.9375f},
    {-2, -0.3f, 0.9f},
    {-1.9f, -0.3f, 0.6f},
    {-1.9f, 0, 0.6f},
    {1.7f, 0, 1.425f},
    {1.7f, -0.66f, 1.425f},
    {1.7f, -0.66f, 0.6f},
    {1.7f, 0, 0.6f},
    {2.6f, 0, 1.425f},
    {2.6f, -0.66f, 1.425f},
    {3.1f, -0.66f, 0.825f},
    {3.1f, 0, 0.825f},
    {2.3f, 0, 2.1f},
    {2.3f, -0.25f, 2.1f},
    {2.4f, -0.25f, 2.025f},
    {2.4f, 0, 2.025f},
    {2.7f, 0, 2.4f},
    {2.7f, -0.25f, 2.4f},
    {3.3f, -0.25f, 2.4f},
    {3.3f, 0, 2.4f},
    {2.8f, 0, 2.475f},
    {2.8f, -0.25f, 2.475f},
    {3.525f, -0.25f, 2.49375f},
    {3.525f, 0, 2.49375f},
    {2.9f, 0, 2.475f},
    {2.9f, -0.15f, 2.475f},
    {3.45f, -0.15f, 2.5125f},
    {3.45f, 0, 2.5125f},
    {2.8f, 0, 2.4f},
    {2.8f, -0.15f, 2.4f},
    {3.2f, -0.15f, 2.4f},
    {3.2f, 0, 2.4f},
    {0, 0, 3.15f},
    {0.8f, 0, 3.15f},
    {0.8f, -0.45f, 3.15f},
    {0.45f, -0.8f, 3.15f},
    {0, -0.8f, 3.15f},
    {0, 0, 2.85f},
    {1.4f, 0, 2.4f},
    {1.4f, -0.784f, 2.4f},
    {0.784f, -1.4f, 2.4f},
    {0, -1.4f, 2.4f},
    {0.4f, 0, 2.55f},
    {0.4f, -0.224f, 2.55f},
    {0.224f, -0.4f, 2.55f},
    {0, -0.4f, 2.55f},
    {1.3f, 0, 2.55f},
    {1.3f, -0.728f, 2.55f},
    {0.728f, -1.3f, 2.55f},
    {0, -1.3f, 2.55f},
    {1.3f, 0, 2.4f},
    {1.3f, -0.728f, 2.4f},
    {0.728f, -1.3f, 2.4f},
    {0, -1.3f, 2.4f},
    {0, 0, 0},
    {1.425f, -0.798f, 0},
    {1.5f, 0, 0.075f},
    {1.425f, 0, 0},
    {0.798f, -1.425f, 0},
    {0, -1.5f, 0.075f},
    {0, -1.425f, 0},
    {1.5f, -0.84f, 0.075f},
    {0.84f, -1.5f, 0.075f},
};

struct Vec {
  float x, y, z;
  Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec operator*(float s) const { return {x * s, y * s, z * s}; }
};

Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const Vec& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

using Patch = std::array<Vec, 16>;  // control point (row j, column k) at 4j + k

// Cubic Bernstein weights and their derivatives at t.
void Bernstein(float t, float weights[4], float derivatives[4]) {
  const float s = 1 - t;
  weights[0] = s * s * s;
  weights[1] = 3 * t * s * s;
  weights[2] = 3 * t * t * s;
  weights[3] = t * t * t;
  derivatives[0] = -3 * s * s;
  derivatives[1] = 3 * s * s - 6 * t * s;
  derivatives[2] = 6 * t * s - 3 * t * t;
  derivatives[3] = 3 * t * t;
}

// Point and the two tangents of the patch at (u, v); u runs along k, v along j.
void Evaluate(const Patch& patch, float u, float v, Vec& point, Vec& du, Vec& dv) {
  float bu[4], dbu[4], bv[4], dbv[4];
  Bernstein(u, bu, dbu);
  Bernstein(v, bv, dbv);
  point = du = dv = Vec{0, 0, 0};
  for (int j = 0; j < 4; ++j) {
    for (int k = 0; k < 4; ++k) {
      const Vec& p = patch[4 * j + k];
      point = point + p * (bu[k] * bv[j]);
      du = du + p * (dbu[k] * bv[j]);
      dv = dv + p * (bu[k] * dbv[j]);
    }
  }
}

// Unit normal of the patch at (u, v). Where a patch edge collapses to a point (the lid's tip,
// the bottom's centre) the tangents vanish; a point slightly inside the patch gives the limit.
Vec NormalAt(const Patch& patch, float u, float v) {
  for (float nudge : {0.0f, 1e-3f, 1e-2f}) {
    Vec point, du, dv;
    Evaluate(patch, u + (u < 0.5f ? nudge : -nudge), v + (v < 0.5f ? nudge : -nudge), point, du,
             dv);
    const Vec n = Cross(du, dv);
    const float length = Length(n);
    if (length > 1e-6f) return n * (1.0f / length);
  }
  return {0, 0, 1};
}

// The patch copies: the original, mirrored in y, and for the quarter-turn patches mirrored in x
// and in both. A single mirror reverses the column order so that every copy keeps the
// original's orientation.
std::vector<Patch> AllPatches() {
  std::vector<Patch> patches;
  for (int i = 0; i < kPatches; ++i) {
    const int copies = i < kQuarterTurnPatches ? 4 : 2;
    for (int copy = 0; copy < copies; ++copy) {
      const bool mirrorX = copy >= 2;
      const bool mirrorY = copy == 1 || copy == 3;
      const bool reversed = mirrorX != mirrorY;
      Patch patch;
      for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) {
          const float* p = kPoints[kPatchIndices[i][4 * j + (reversed ? 3 - k : k)]];
          patch[4 * j + k] = {mirrorX ? -p[0] : p[0], mirrorY ? -p[1] : p[1], p[2]};
        }
      }
      patches.push_back(patch);
    }
  }
  return patches;
}

// From the data's z-up frame, centred on its height, to y up at the requested size; the
// mapping (x, y, z) -> (x, z, -y) is a rotation, so windings and normals keep their sense.
TeapotVertex Place(const Vec& point, const Vec& normal, float size) {
  const float s = 0.5f * size;
  return {{point.x * s, (point.z - 1.5f) * s, -point.y * s}, {normal.x, normal.z, -normal.y}};
}

}  // namespace

std::vector<TeapotTriangle> TessellateTeapot(float size, int grid) {
  std::vector<TeapotTriangle> triangles;
  for (const Patch& patch : AllPatches()) {
    std::vector<TeapotVertex> vertices;
    for (int j = 0; j <= grid; ++j) {
      for (int k = 0; k <= grid; ++k) {
        const float u = float(k) / grid, v = float(j) / grid;
        Vec point, du, dv;
        Evaluate(patch, u, v, point, du, dv);
        // The data's tangents give du x dv pointing out of the teapot.
        vertices.push_back(Place(point, NormalAt(patch, u, v), size));
      }
    }
    auto at = [&](int j, int k) { return vertices[j * (grid + 1) + k]; };
    for (int j = 0; j < grid; ++j) {
      for (int k = 0; k < grid; ++k) {
        // Counter-clockwise in (u, v), so around du x dv.
        triangles.push_back({at(j, k), at(j, k + 1), at(j + 1, k + 1)});
        triangles.push_back({at(j, k), at(j + 1, k + 1), at(j + 1, k)});
      }
    }
  }
  return triangles;
}

}  // namespace platform
