/*
 * Holds what the geometry kinds share: bounding sphere, ownership of the library shape and helpers
 * for diagonal inertia tensors.
 */
#include "physics/collision/Geometry.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

Geometry::Geometry(GeometryKind kind, float boundingRadiusSq)
    : m_Kind(kind),
      m_BoundingRadius(std::sqrt(boundingRadiusSq)),
      m_BoundingRadiusSq(boundingRadiusSq) {}

Geometry::~Geometry() {
  // Derived constructors allocate m_Shape with new and leave its release to this destructor; null
  // is fine.
  delete m_Shape;
}

void Geometry::GetInertia(float, float*) const {}

void Geometry::GetInverseInertia(float, float*) const {}

void Geometry::WriteDiagonal(float ix, float iy, float iz, float out[9]) {
  for (int i = 0; i < 9; ++i) out[i] = 0.0f;
  out[0] = ix;
  out[4] = iy;
  out[8] = iz;
}

void Geometry::WriteSolidSphereInertia(float mass, float out[9]) const {
  const float i = 0.4f * mass * m_BoundingRadiusSq;
  WriteDiagonal(i, i, i, out);
}

void Geometry::WriteInverseOfInertia(float mass, float out[9]) const {
  // The virtual call fetches the derived kind's tensor, with out as scratch space. The reciprocals
  // are passed by value, so they are computed before WriteDiagonal clears out. All three diagonal
  // entries must be nonzero.
  GetInertia(mass, out);
  WriteDiagonal(1.0f / out[0], 1.0f / out[4], 1.0f / out[8], out);
}
