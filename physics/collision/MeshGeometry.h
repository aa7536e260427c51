#pragma once

#include "physics/collision/Geometry.h"
#include "physics/dynamics/Vec3.h"

class btTriangleMesh;

// Static triangle mesh behind a bounding-volume hierarchy. It has no inertia and belongs on
// immovable bodies.
class MeshGeometry : public Geometry {
 public:
  MeshGeometry();
  ~MeshGeometry() override;

  // A mesh has no support mapping; the library shape serves the narrow phase.
  void SupportPoint(float dx, float dy, float dz, float& x, float& y, float& z) const override;

  void AddTriangle(const Vec3& first, const Vec3& second, const Vec3& third);
  // Builds the hierarchy over the triangles added so far. With no triangles there is nothing to
  // build (the library cannot make an empty hierarchy): the mesh then keeps no library shape and
  // never yields contacts.
  void Build();

  int GetTriangleCount() const;

 private:
  btTriangleMesh* m_TriangleStore;
};
