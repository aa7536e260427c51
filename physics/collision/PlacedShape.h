#pragma once

#include "physics/collision/BoxGeometry.h"
#include "physics/dynamics/BodyShape.h"

// What the box, sphere and plane tests read of a shape, side by side: its world placement and
// its geometry's sizes. The body shape itself holds these after its embedded library object and
// the sizes sit in the shared geometry, a few cold lines apart; a copy made once per step lets a
// test read its partner from one short record that can be fetched ahead.
struct PlacedShape {
  BodyShape* shape;  // what the contacts are made for, and the library-driven tests read
  const Geometry* geometry;
  GeometryKind kind;
  float boundingRadius;  // a sphere's radius, as a sphere's bound is the sphere itself
  float boundingRadiusSq;
  float halfExtents[3] = {};  // a box's; zero for other kinds
  Vec3 position;
  Vec3 axes[3];  // the shape's local x, y, z axes in world coordinates
};

// The shape as it is placed now. Inline, as the pair search copies every shape every step.
inline PlacedShape PlaceShape(BodyShape* shape) {
  const Geometry* geometry = shape->m_Geometry;
  PlacedShape placed;
  placed.shape = shape;
  placed.geometry = geometry;
  placed.kind = geometry->GetKind();
  placed.boundingRadius = geometry->GetBoundingRadius();
  placed.boundingRadiusSq = geometry->GetBoundingRadiusSq();
  if (placed.kind == GeometryKind::Box) {
    const float* half = static_cast<const BoxGeometry*>(geometry)->GetHalfExtents();
    for (int i = 0; i < 3; ++i) placed.halfExtents[i] = half[i];
  }
  placed.position = shape->m_WorldPosition;
  for (int i = 0; i < 3; ++i) placed.axes[i] = shape->m_Axes[i];
  return placed;
}
