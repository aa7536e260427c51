#include "physics/collision/SphereGeometry.h"

#include <btBulletCollisionCommon.h>

SphereGeometry::SphereGeometry(float radius)
    : Geometry(GeometryKind::Sphere, radius * radius), m_Radius(radius) {
  m_BoundingRadius = radius;
  m_Shape = new btSphereShape(radius);
}

void SphereGeometry::SupportPoint(float dx, float dy, float dz, float& x, float& y,
                                  float& z) const {
  x = m_Radius * dx;
  y = m_Radius * dy;
  z = m_Radius * dz;
}

// A solid sphere: 2/5 m r^2 on every axis.
void SphereGeometry::GetInertia(float mass, float out[9]) const {
  const float i = 0.4f * mass * m_BoundingRadiusSq;
  WriteDiagonal(i, i, i, out);
}

void SphereGeometry::GetInverseInertia(float mass, float out[9]) const {
  const float inv = 1.0f / (0.4f * mass * m_BoundingRadiusSq);
  WriteDiagonal(inv, inv, inv, out);
}
