/*
 * Creates geometries of each kind and passes those made by its own methods through Register; the
 * destructor deletes the ones held in m_Geometries.
 */
#include "physics/collision/GeometryFactory.h"

#include "physics/collision/BoxGeometry.h"
#include "physics/collision/ConvexGeometry.h"
#include "physics/collision/CylinderGeometry.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/collision/SphereGeometry.h"

GeometryFactory::~GeometryFactory() {
  // Deletion also frees each library shape, so nothing may still use these geometries.
  for (Geometry* geometry : m_Geometries) delete geometry;
}

BoxGeometry* GeometryFactory::CreateBox(float sizeX, float sizeY, float sizeZ) {
  return Register(new BoxGeometry(sizeX, sizeY, sizeZ));
}

SphereGeometry* GeometryFactory::CreateSphere(float radius) {
  return Register(new SphereGeometry(radius));
}

CylinderGeometry* GeometryFactory::CreateCylinder(float radius, float height) {
  return Register(new CylinderGeometry(radius, height));
}

// Comes back empty: the caller adds triangles and then calls Build.
ConvexGeometry* GeometryFactory::CreateConvex() {
  return Register(new ConvexGeometry());
}

// A free function that bypasses Register, so the caller receives a raw pointer the factory's list
// does not get from here.
MeshGeometry* CreateTriangleMesh() {
  return new MeshGeometry();
}
