/*
 * Describes an upright cylinder by radius and full height, giving the library its half extents and
 * approximating the inertia by that of the enclosing box.
 */
#include "physics/collision/CylinderGeometry.h"

#include <btBulletCollisionCommon.h>

namespace {

constexpr float kOneTwelfth = 1.0f / 12.0f;

}  // namespace

// The bounding sphere reaches the rim: radius 3 and height 8 give 9 + 16 = 25, a radius of 5.
CylinderGeometry::CylinderGeometry(float radius, float height)
    : Geometry(GeometryKind::Cylinder, radius * radius + height * height * 0.25f),
      m_Height(height),
      m_Radius(radius) {
  m_Shape = new btCylinderShape(btVector3(radius, height * 0.5f, radius));
}

void CylinderGeometry::SupportPoint(float, float, float, float&, float&, float&) const {}

// The inertia of the cylinder's bounding box, sides (2r, height, 2r).
void CylinderGeometry::GetInertia(float mass, float out[9]) const {
  const float diameterSq = 4.0f * m_Radius * m_Radius;
  // Mass 12, radius 1 and height 4 give 20 about x and z, and 8 about y.
  const float side = mass * (m_Height * m_Height + diameterSq) * kOneTwelfth;
  WriteDiagonal(side, mass * 2.0f * diameterSq * kOneTwelfth, side, out);
}

void CylinderGeometry::GetInverseInertia(float mass, float out[9]) const {
  WriteInverseOfInertia(mass, out);
}
