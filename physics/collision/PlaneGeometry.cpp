#include "physics/collision/PlaneGeometry.h"

#include <cmath>

namespace {

// Large enough that every bounding-sphere pretest passes, small enough that its square and sums
// stay finite.
constexpr float kUnboundedRadius = 1.0e18f;

Vec3 Normalised(const Vec3& v) {
  return v * (1.0f / std::sqrt(LengthSq(v)));
}

// A unit vector perpendicular to the unit vector n, built from the world axis least aligned
// with n so that the cross product is well conditioned.
Vec3 AnyPerpendicular(const Vec3& n) {
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  Vec3 axis(0.0f, 0.0f, 1.0f);
  if (ax <= ay && ax <= az) {
    axis = Vec3(1.0f, 0.0f, 0.0f);
  } else if (ay <= az) {
    axis = Vec3(0.0f, 1.0f, 0.0f);
  }
  return Normalised(Cross(n, axis));
}

}  // namespace

PlaneGeometry::PlaneGeometry(float nx, float ny, float nz, float offset)
    : Geometry(GeometryKind::Plane, kUnboundedRadius * kUnboundedRadius) {
  m_BoundingRadius = kUnboundedRadius;
  const float inverseLength = 1.0f / std::sqrt(nx * nx + ny * ny + nz * nz);
  m_Normal = Vec3(nx, ny, nz) * inverseLength;
  m_Offset = offset * inverseLength;
  m_Tangent1 = AnyPerpendicular(m_Normal);
  m_Tangent2 = Cross(m_Normal, m_Tangent1);
}

void PlaneGeometry::SupportPoint(float, float, float, float&, float&, float&) const {}
