/*
 * Gathers triangles in a Bullet triangle store, over which Build then makes the hierarchy shape.
 * The store lives as long as the geometry, because the shape keeps pointing into it.
 */
#include "physics/collision/MeshGeometry.h"

#include <btBulletCollisionCommon.h>

MeshGeometry::MeshGeometry()
    : Geometry(GeometryKind::TriangleMesh, 0.0f),
      m_TriangleStore(new btTriangleMesh(true, false)) {}

MeshGeometry::~MeshGeometry() {
  // The hierarchy shape refers to the triangle store, so it goes first.
  delete m_Shape;
  // The base destructor runs after this one and must find null here, not a freed shape.
  m_Shape = nullptr;
  delete m_TriangleStore;
}

void MeshGeometry::SupportPoint(float, float, float, float&, float&, float&) const {}

void MeshGeometry::AddTriangle(const Vec3& first, const Vec3& second, const Vec3& third) {
  m_TriangleStore->addTriangle(btVector3(first.x, first.y, first.z),
                               btVector3(second.x, second.y, second.z),
                               btVector3(third.x, third.y, third.z));
}

void MeshGeometry::Build() {
  // A repeated call keeps the first shape.
  if (m_Shape != nullptr || GetTriangleCount() == 0) return;
  m_Shape = new btBvhTriangleMeshShape(m_TriangleStore, true);
}

int MeshGeometry::GetTriangleCount() const {
  return m_TriangleStore->getNumTriangles();
}
