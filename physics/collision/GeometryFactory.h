#pragma once

#include <cstddef>
#include <vector>

class Geometry;
class BoxGeometry;
class SphereGeometry;
class CylinderGeometry;
class ConvexGeometry;
class MeshGeometry;

// Makes the geometries of one world and deletes them with it.
class GeometryFactory {
 public:
  GeometryFactory() = default;
  ~GeometryFactory();

  GeometryFactory(const GeometryFactory&) = delete;
  GeometryFactory& operator=(const GeometryFactory&) = delete;

  // Full side lengths.
  BoxGeometry* CreateBox(float sizeX, float sizeY, float sizeZ);
  SphereGeometry* CreateSphere(float radius);
  // The cylinder's axis is local y.
  CylinderGeometry* CreateCylinder(float radius, float height);
  // Empty; fill with AddTriangles, then Build.
  ConvexGeometry* CreateConvex();

  std::size_t GetCount() const { return m_Geometries.size(); }

 private:
  template <typename T>
  T* Register(T* geometry) {
    m_Geometries.push_back(geometry);
    return geometry;
  }

  std::vector<Geometry*> m_Geometries;
};

// A triangle mesh belongs to its caller, not to any factory: fill it with AddTriangle, then Build.
MeshGeometry* CreateTriangleMesh();
