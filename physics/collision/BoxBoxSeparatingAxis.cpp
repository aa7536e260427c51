#include <cmath>

#include "physics/collision/BoxBox.h"

namespace {

// A ratio at or below this never selects a face.
constexpr float kNoFaceRatio = -1000.0f;

// Keeps the face whose penetration is smallest relative to how far the centres lie apart along
// it; on equal ratios the face examined first stays.
struct FaceChooser {
  float bestRatio = kNoFaceRatio;

  void Consider(const PlacedShape& box, int axis, float separation, float centreOffset,
                ReferenceFace& face) {
    if (centreOffset == 0.0f) return;
    const float ratio = separation / std::fabs(centreOffset);
    if (ratio > bestRatio) {
      bestRatio = ratio;
      face.box = &box;
      face.axis = axis;
      face.separation = separation;
    }
  }
};

// The relative placement of the two boxes in A's frame.
struct BoxPair {
  const float* hA;
  const float* hB;
  float d[3];     // centre offset pB - pA along A's axes
  float c[3][3];  // c[i][j] = ai . bj
  float absC[3][3];
  bool hasExactZero = false;  // some c[i][j] is exactly 0
};

BoxPair MeasurePair(const PlacedShape& a, const PlacedShape& b) {
  BoxPair pair;
  pair.hA = a.halfExtents;
  pair.hB = b.halfExtents;
  const Vec3 offset = b.position - a.position;
  for (int i = 0; i < 3; ++i) {
    pair.d[i] = Dot(a.axes[i], offset);
    for (int j = 0; j < 3; ++j) {
      pair.c[i][j] = Dot(a.axes[i], b.axes[j]);
      pair.absC[i][j] = std::fabs(pair.c[i][j]);
      if (pair.c[i][j] == 0.0f) pair.hasExactZero = true;
    }
  }
  return pair;
}

// True when the axis ai x bj separates the boxes.
bool EdgeAxisSeparates(const BoxPair& p, int i, int j) {
  const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
  const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
  const float distance = std::fabs(p.d[i2] * p.c[i1][j] - p.d[i1] * p.c[i2][j]);
  const float reach = p.hA[i1] * p.absC[i2][j] + p.hA[i2] * p.absC[i1][j] +
                      p.hB[j1] * p.absC[i][j2] + p.hB[j2] * p.absC[i][j1];
  return distance > reach;
}

}  // namespace

bool SeparatingAxisTest(const PlacedShape& a, const PlacedShape& b, ReferenceFace& face) {
  face = ReferenceFace();
  const BoxPair p = MeasurePair(a, b);
  FaceChooser chooser;
  for (int i = 0; i < 3; ++i) {
    const float reach =
        p.hA[i] + p.hB[0] * p.absC[i][0] + p.hB[1] * p.absC[i][1] + p.hB[2] * p.absC[i][2];
    const float separation = std::fabs(p.d[i]) - reach;
    if (separation > 0.0f) return false;
    chooser.Consider(a, i, separation, p.d[i], face);
  }
  for (int j = 0; j < 3; ++j) {
    const float offsetAlongB = p.c[0][j] * p.d[0] + p.c[1][j] * p.d[1] + p.c[2][j] * p.d[2];
    const float reach =
        p.hB[j] + p.hA[0] * p.absC[0][j] + p.hA[1] * p.absC[1][j] + p.hA[2] * p.absC[2][j];
    const float separation = std::fabs(offsetAlongB) - reach;
    if (separation > 0.0f) return false;
    chooser.Consider(b, j, separation, offsetAlongB, face);
  }
  // With an exact zero in c, some cross axes degenerate; those pairs are left to the faces.
  if (p.hasExactZero) return true;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (EdgeAxisSeparates(p, i, j)) return false;
    }
  }
  return true;
}
