#pragma once

#include <cstdint>

// The numbers index the collision table's rows and columns, so they are fixed.
enum class GeometryKind : std::int32_t {
  Plane = 0,
  Box = 1,
  Sphere = 2,
  Cylinder = 3,
  Convex = 4,
  TriangleMesh = 5,
};

constexpr int kGeometryKindCount = 6;
