/*
 * Describes a box to the engine and to the collision library: full sides come in, half extents are
 * kept, and the inertia is worked out from them on request.
 */
#include "physics/collision/BoxGeometry.h"

#include <btBulletCollisionCommon.h>

namespace {

constexpr float kOneTwelfth = 1.0f / 12.0f;

// Squared half diagonal from full sides: 2, 4, 4 gives 0.25 * 36 = 9, hence a bounding radius of
// 3.
float HalfSquareSum(float x, float y, float z) {
  return 0.25f * (x * x + y * y + z * z);
}

}  // namespace

BoxGeometry::BoxGeometry(float sizeX, float sizeY, float sizeZ)
    : Geometry(GeometryKind::Box, HalfSquareSum(sizeX, sizeY, sizeZ)),
      m_HalfExtents{sizeX * 0.5f, sizeY * 0.5f, sizeZ * 0.5f} {
  m_Shape = new btBoxShape(btVector3(m_HalfExtents[0], m_HalfExtents[1], m_HalfExtents[2]));
}

void BoxGeometry::SupportPoint(float, float, float, float& x, float& y, float& z) const {
  x = y = z = 0.0f;
}

void BoxGeometry::GetInertia(float mass, float out[9]) const {
  const float lx = 2.0f * m_HalfExtents[0];
  const float ly = 2.0f * m_HalfExtents[1];
  const float lz = 2.0f * m_HalfExtents[2];
  // Each axis uses the two sides across it: mass 12 with sides 1, 2, 3 gives 13, 10, 5.
  WriteDiagonal(mass * (ly * ly + lz * lz) * kOneTwelfth, mass * (lx * lx + lz * lz) * kOneTwelfth,
                mass * (lx * lx + ly * ly) * kOneTwelfth, out);
}

void BoxGeometry::GetInverseInertia(float mass, float out[9]) const {
  WriteInverseOfInertia(mass, out);
}
