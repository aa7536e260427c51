#pragma once

#include <vector>

#include "physics/dynamics/Vec3.h"

class WorldView;

// The debug views that can be drawn over a scene, as bits of one mask.
enum DebugView : unsigned {
  kDebugContacts = 1u << 0,
  kDebugBounds = 1u << 1,
  kDebugIslands = 1u << 2,
  kDebugSleep = 1u << 3,
  kDebugJoints = 1u << 4,
};
constexpr unsigned kAllDebugViews =
    kDebugContacts | kDebugBounds | kDebugIslands | kDebugSleep | kDebugJoints;

struct DebugColor {
  float r, g, b;
};

namespace debug_colors {
constexpr DebugColor kContact{1.0f, 1.0f, 0.0f};
constexpr DebugColor kBounds{0.0f, 1.0f, 1.0f};
constexpr DebugColor kJointAnchor{1.0f, 0.0f, 1.0f};
constexpr DebugColor kJointAxis{0.2f, 1.0f, 0.2f};
constexpr DebugColor kSteeringAxis{0.2f, 0.6f, 1.0f};
// Bodies that the island view does not colour, when the sleep view dims them.
constexpr DebugColor kUncoloredBody{0.6f, 0.6f, 0.6f};
// Sleeping bodies keep this share of their colour.
constexpr float kSleepDimming = 0.3f;
constexpr int kIslandPaletteSize = 8;
}  // namespace debug_colors

// The colour of island number index (colours repeat after the palette's size).
DebugColor IslandColor(int index);

// Coloured lines and triangles, six floats a vertex (x, y, z, r, g, b) as a position-and-colour
// vertex array takes them. Triangles come in both windings so that culling keeps one.
struct DebugGeometry {
  std::vector<float> lines;      // two vertices a line
  std::vector<float> triangles;  // three vertices a triangle
  bool IsEmpty() const { return lines.empty() && triangles.empty(); }
};

// What the views in the mask show of the world. Contacts and islands come from the world's step
// record and show only once a step was recorded.
DebugGeometry BuildDebugGeometry(const WorldView& inspection, unsigned views);
