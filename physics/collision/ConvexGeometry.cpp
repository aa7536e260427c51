/*
 * Collects triangle corners, merges near-equal ones and feeds the remainder to a library hull.
 * Vertices must all be added before Build, which is the only step that passes them on. Inertia
 * ignores them and follows from the fixed bounding radius.
 */
#include "physics/collision/ConvexGeometry.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstring>

namespace {

constexpr float kConvexBoundingRadiusSq = 100.0f;

bool WithinWeldTolerance(const Vec3& a, const Vec3& b) {
  return std::fabs(a.x - b.x) < ConvexGeometry::WeldTolerance &&
         std::fabs(a.y - b.y) < ConvexGeometry::WeldTolerance &&
         std::fabs(a.z - b.z) < ConvexGeometry::WeldTolerance;
}

}  // namespace

ConvexGeometry::ConvexGeometry() : Geometry(GeometryKind::Convex, kConvexBoundingRadiusSq) {
  m_Shape = new btConvexHullShape();
}

void ConvexGeometry::SupportPoint(float dx, float dy, float dz, float& x, float& y,
                                  float& z) const {
  // Without vertices the outputs keep whatever the caller put in them.
  if (m_Vertices.empty()) return;
  const Vec3 direction(dx, dy, dz);
  const Vec3* best = &m_Vertices.front();
  float bestDot = Dot(*best, direction);
  for (const Vec3& v : m_Vertices) {
    const float d = Dot(v, direction);
    // The strict comparison keeps the earliest vertex on ties.
    if (d > bestDot) {
      bestDot = d;
      best = &v;
    }
  }
  x = best->x;
  y = best->y;
  z = best->z;
}

// A solid sphere of the fixed bounding radius.
void ConvexGeometry::GetInertia(float mass, float out[9]) const {
  WriteSolidSphereInertia(mass, out);
}

void ConvexGeometry::GetInverseInertia(float mass, float out[9]) const {
  WriteInverseOfInertia(mass, out);
}

void ConvexGeometry::Clear() {
  m_Vertices.clear();
}

void ConvexGeometry::AddTriangle(const Vec3& first, const Vec3& second, const Vec3& third) {
  m_Vertices.push_back(first);
  m_Vertices.push_back(second);
  m_Vertices.push_back(third);
}

void ConvexGeometry::AddTriangles(const void* vertexData, int stride, int vertexCount) {
  const auto* bytes = static_cast<const unsigned char*>(vertexData);
  auto positionAt = [&](int index) {
    float p[3];
    // Copying bytes lets records start at any alignment.
    std::memcpy(p, bytes + static_cast<long>(index) * stride, sizeof p);
    return Vec3(p[0], p[1], p[2]);
  };
  // Leftover vertices that do not fill a triangle are dropped: a count of 7 gives two triangles.
  for (int i = 0; i + 2 < vertexCount; i += 3) {
    AddTriangle(positionAt(i), positionAt(i + 1), positionAt(i + 2));
  }
}

// The earlier vertex of a close pair survives, unaveraged. Closeness does not chain: with x at 0,
// 0.0008 and 0.0016, the second is removed and the third stays, as it is compared with 0.
void ConvexGeometry::WeldVertices() {
  for (size_t i = 0; i < m_Vertices.size(); ++i) {
    size_t j = i + 1;
    while (j < m_Vertices.size()) {
      if (WithinWeldTolerance(m_Vertices[i], m_Vertices[j])) {
        // Erasing moves the next vertex into slot j, so j must not advance here.
        m_Vertices.erase(m_Vertices.begin() + static_cast<long>(j));
      } else {
        ++j;
      }
    }
  }
}

void ConvexGeometry::Build() {
  WeldVertices();
  auto* hull = static_cast<btConvexHullShape*>(m_Shape);
  // Passing false puts off the bounds update, which recalcLocalAabb then does once for all points.
  // Points are appended, so a second Build would add them again.
  for (const Vec3& v : m_Vertices) hull->addPoint(btVector3(v.x, v.y, v.z), false);
  hull->recalcLocalAabb();
}
