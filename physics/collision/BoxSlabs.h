#pragma once

#include "physics/collision/GeometryKind.h"

struct PlacedShape;

// The kinds whose tests against a box end on a separating face axis of the box before they
// write anything, so that OutsideBoxSlabs may stand in for them.
inline bool SlabTestCovers(GeometryKind kind) {
  return kind == GeometryKind::Box || kind == GeometryKind::Sphere;
}

// True when the other shape's bounding sphere lies clearly outside one of the box's three slabs
// (the space between two opposite faces). Box-box and sphere-box tests separate such shapes on
// that face axis before writing anything, so the pair can be skipped with the same outcome; the
// margin covers their rounding and axes off unit length. Cheap enough to run before them for
// boxes far larger than their partners, such as grounds and walls.
bool OutsideBoxSlabs(const PlacedShape& box, const PlacedShape& other);
