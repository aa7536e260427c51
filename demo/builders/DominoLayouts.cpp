/*
 * Computes where the dominoes stand in four layouts: rings, rows capped at ten, a triangle and a
 * curved path. MakeDominoLayout picks one by variant. The two row layouts share MakeRowLayout and
 * differ in the count per row, while the curved one samples Bezier segments into a path and then
 * turns each piece according to its neighbours.
 */
#include "demo/builders/DominoLayouts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kQuarterTurn = 1.570796325f;
constexpr float kAcrossRows = 1.5707964f;
constexpr int kRowCount = 30;

struct PlanePoint {
  float u, v;
};

struct BezierSegment {
  PlanePoint p0, p1, p2;
  int samples;
};

// Rows of pieces across the x axis, each centred on z = 0, with the given count per row.
template <typename CountForRow>
DominoLayout MakeRowLayout(CountForRow countForRow) {
  DominoLayout layout{{}, -18.5f, 10.0f, 0.0f};
  for (int i = 0; i < kRowCount; ++i) {
    const float x = static_cast<float>(i) * 1.1f - 16.5f;
    const int n = countForRow(i);
    for (int j = 0; j < n; ++j) {
      // Three pieces land at z = -1.6, 0 and 1.6; a count of zero, as in row 0, leaves the row
      // empty.
      const float z = static_cast<float>(j) * 1.6f - static_cast<float>(n - 1) * 1.6f * 0.5f;
      layout.pieces.push_back({x, kDominoCentreHeight, z, kAcrossRows});
    }
  }
  return layout;
}

// Samples a quadratic Bezier curve at evenly spaced parameters by forward differencing.
void AppendBezier(const BezierSegment& segment, std::vector<PlanePoint>& path) {
  // Both ends are sampled, so samples must be at least 2.
  const float h = 1.0f / static_cast<float>(segment.samples - 1);
  const PlanePoint bend{segment.p0.u - 2.0f * segment.p1.u + segment.p2.u,
                        segment.p0.v - 2.0f * segment.p1.v + segment.p2.v};
  PlanePoint point = segment.p0;
  PlanePoint first{bend.u * h * h + 2.0f * h * (segment.p1.u - segment.p0.u),
                   bend.v * h * h + 2.0f * h * (segment.p1.v - segment.p0.v)};
  const PlanePoint second{2.0f * bend.u * h * h, 2.0f * bend.v * h * h};
  // The point moves by the first difference before that changes by the second. With p0 (0, 0), p1
  // (20, 0), p2 (20, 20) and three samples, they start at (15, 5) and (-10, 10), giving (0, 0),
  // (15, 5) and (20, 20).
  for (int k = 0; k < segment.samples; ++k) {
    path.push_back(point);
    point.u += first.u;
    point.v += first.v;
    first.u += second.u;
    first.v += second.v;
  }
}

}  // namespace

DominoLayout MakeRingsLayout() {
  DominoLayout layout{{}, 0.0f, 20.0f, 0.0f};
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      // A tenth of a turn: the rings have ten pieces each at the same angles, on radii from 2.5 to
      // 13.3.
      const float t = static_cast<float>(j) * 0.62831855f;
      const float r = static_cast<float>(i) * 1.2f + 2.5f;
      layout.pieces.push_back(
          {r * std::cos(t), kDominoCentreHeight, r * std::sin(t), t + kQuarterTurn});
    }
  }
  return layout;
}

DominoLayout MakeRowsLayout() {
  return MakeRowLayout([](int row) { return std::min(row, 10); });
}

DominoLayout MakeTriangleLayout() {
  return MakeRowLayout([](int row) { return row; });
}

DominoLayout MakeCurvesLayout() {
  // Each segment starts two units beyond the previous end, so a joint has a gap instead of two
  // pieces on one spot.
  const BezierSegment segments[] = {
      {{0, 0}, {20, 0}, {20, 20}, 24},
      {{20, 22}, {20, 40}, {40, 40}, 24},
      {{42, 40}, {60, 40}, {60, 20}, 24},
      {{60, 18}, {60, 0}, {20, 0}, 40},
  };
  std::vector<PlanePoint> path;
  for (const BezierSegment& segment : segments) AppendBezier(segment, path);

  DominoLayout layout{{}, -5.0f, 10.0f, 0.0f};
  const size_t last = path.size() - 1;
  for (size_t k = 0; k <= last; ++k) {
    // The path's ends have one neighbour: the point itself stands in for the missing one.
    const PlanePoint& before = path[k == 0 ? k : k - 1];
    const PlanePoint& after = path[k == last ? k : k + 1];
    float du = before.u - after.u;
    float dv = before.v - after.v;
    const float length = std::sqrt(du * du + dv * dv);
    du /= length;
    dv /= length;
    // Swapping the neighbours would give the same quotient, so the path's direction does not
    // matter. If du is 0 the quotient is infinite and atan returns a quarter turn of either sign.
    layout.pieces.push_back(
        {path[k].u, kDominoCentreHeight, path[k].v, std::atan(dv / du) + kQuarterTurn});
  }
  return layout;
}

DominoLayout MakeDominoLayout(int variant) {
  switch (variant) {
    case 2:
      return MakeRowsLayout();
    case 3:
      return MakeCurvesLayout();
    case 4:
      return MakeTriangleLayout();
    // Variant 1 and any number without a case give the rings.
    default:
      return MakeRingsLayout();
  }
}
