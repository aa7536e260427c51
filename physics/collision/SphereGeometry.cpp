/*
 * Describes a sphere to the narrow phase through its bound, a Bullet shape and a support mapping.
 */
#include "physics/collision/SphereGeometry.h"

#include <btBulletCollisionCommon.h>

SphereGeometry::SphereGeometry(float radius)
    : Geometry(GeometryKind::Sphere, radius * radius), m_Radius(radius) {
  m_BoundingRadius = radius;
  m_Shape = new btSphereShape(radius);
}

void SphereGeometry::SupportPoint(float dx, float dy, float dz, float& x, float& y,
                                  float& z) const {
  // With radius 2, direction (0, 1, 0) gives (0, 2, 0); a longer direction would overshoot the
  // surface.
  x = m_Radius * dx;
  y = m_Radius * dy;
  z = m_Radius * dz;
}

void SphereGeometry::GetInertia(float mass, float out[9]) const {
  WriteSolidSphereInertia(mass, out);
}

void SphereGeometry::GetInverseInertia(float mass, float out[9]) const {
  WriteInverseOfInertia(mass, out);
}
