#pragma once

#include "physics/collision/CollisionTest.h"
#include "physics/collision/GeometryKind.h"

// The narrow-phase test for every pair of geometry kinds: row = kind of the first shape, column =
// kind of the second; the entry is called with (info, first, second).
extern const CollisionTest CollisionTable[kGeometryKindCount][kGeometryKindCount];

inline CollisionTest FindCollisionTest(GeometryKind first, GeometryKind second) {
  return CollisionTable[static_cast<int>(first)][static_cast<int>(second)];
}
