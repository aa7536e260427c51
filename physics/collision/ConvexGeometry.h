#pragma once

#include <vector>

#include "physics/collision/Geometry.h"
#include "physics/dynamics/Vec3.h"

// Convex hull of a triangle soup. The bounding radius (10) and the inertia derived from it are
// fixed whatever the vertices; the hull itself only serves the library-driven narrow phase.
class ConvexGeometry : public Geometry {
 public:
  static constexpr float WeldTolerance = 0.001f;

  ConvexGeometry();

  void SupportPoint(float dx, float dy, float dz, float& x, float& y, float& z) const override;
  void GetInertia(float mass, float out[9]) const override;
  void GetInverseInertia(float mass, float out[9]) const override;

  void Clear();
  void AddTriangle(const Vec3& first, const Vec3& second, const Vec3& third);
  // Reads a triangle list: a position of three floats at the start of each record, records
  // stride bytes apart.
  void AddTriangles(const void* vertexData, int stride, int vertexCount);
  // Welds near-equal vertices and hands the rest to the library hull; call once, before the
  // geometry is attached to a body.
  void Build();

  const std::vector<Vec3>& GetVertices() const { return m_Vertices; }

 private:
  void WeldVertices();

  std::vector<Vec3> m_Vertices;
};
