/*
 * Fills a scene with randomly shaped hulls above a ground box. For each hull, drawn parameters
 * become a mesh and the mesh's triangles become the body's collision geometry, so a mesh must be
 * filled before AddHullBody reads it. The number and order of the random draws decide which shapes
 * appear.
 */
#include "demo/builders/ConvexHulls.h"

#include "demo/builders/GroundBox.h"
#include "demo/builders/SceneRandom.h"
#include "physics/collision/ConvexGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/VertexArray.h"

using namespace convex;

HullParameters DrawHullParameters() {
  NextSceneRandom();
  HullParameters hull;
  // Separate statements fix the order of the draws. A draw of 20 gives 20 % 15 + 3 = 8 sides.
  hull.sides = NextSceneRandom() % 15 + 3;
  hull.topRadius = static_cast<float>(NextSceneRandom() % 5 + 1);
  hull.bottomRadius = static_cast<float>(NextSceneRandom() % 5 + 1);
  hull.height = static_cast<float>(NextSceneRandom() % 10 + 3);
  return hull;
}

void MakeHullMesh(VertexArray& mesh, const HullParameters& hull) {
  mesh.MakeCylinder(hull.height, hull.bottomRadius, hull.topRadius, hull.sides);
}

RigidBody* AddHullBody(PhysicsWorld& world, const VertexArray& mesh, int index) {
  RigidBody* body = world.m_Bodies.CreateBody();
  ConvexGeometry* hull = world.m_Geometries.CreateConvex();
  hull->Clear();
  // The stride is passed in bytes, while VertexSize counts floats.
  hull->AddTriangles(mesh.Vertex(0), static_cast<int>(mesh.VertexSize() * sizeof(float)),
                     mesh.m_VertexCount);
  hull->Build();
  body->AddGeometry(hull, kHullMass);
  // Integer division picks the row along x and the remainder the place along z, so index
  // kGridColumns starts the second row.
  body->SetPosition(static_cast<float>(index / kGridColumns) * kGridSpacing + kGridOffset,
                    kDropHeight,
                    static_cast<float>(index % kGridColumns) * kGridSpacing + kGridOffset);
  return body;
}

RigidBody* AddConvexGround(PhysicsWorld& world) {
  return AddGroundBox(world, {kGroundSize, kGroundHeight, kGroundSize, 0.0f, kGroundY, 0.0f});
}

ConvexBodies BuildConvexBodies(PhysicsWorld& world,
                               std::vector<std::unique_ptr<VertexArray>>& meshes) {
  ConvexBodies bodies;
  bodies.ground = AddConvexGround(world);
  for (int i = 0; i < kHullCount; ++i) {
    // Held by pointer, a mesh stays at its address when the vector grows.
    meshes.push_back(std::make_unique<VertexArray>());
    MakeHullMesh(*meshes.back(), DrawHullParameters());
    bodies.hulls.push_back(AddHullBody(world, *meshes.back(), i));
  }
  return bodies;
}
