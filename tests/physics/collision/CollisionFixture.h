#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "physics/collision/CollisionTable.h"
#include "physics/collision/ConvexGeometry.h"
#include "physics/collision/GeometryFactory.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/collision/PlaneGeometry.h"

// Shapes placed in a world for calling contact tests directly, and checks of their results.
class CollisionFixture : public PhysicsFixture {
 protected:
  // The world goes first: its shapes point to the plane and mesh geometries.
  ~CollisionFixture() override { m_World.reset(); }

  BodyShape* BoxShape(const Vec3& size, const Vec3& at, float mass = 1.0f) {
    RigidBody* body = m_World->m_Bodies.CreateBody();
    BodyShape* shape = body->AddBox(mass, size.x, size.y, size.z);
    body->SetPosition(at.x, at.y, at.z);
    return shape;
  }
  BodyShape* CubeShape(const Vec3& at) { return BoxShape({1, 1, 1}, at); }

  BodyShape* SphereShape(float radius, const Vec3& at) {
    return CreateSphere(1.0f, radius, at.x, at.y, at.z)->m_Shapes[0];
  }

  // The plane geometry is the test's: no factory makes planes.
  BodyShape* PlaneShape(const Vec3& normal, float offset) {
    m_Planes.push_back(std::make_unique<PlaneGeometry>(normal.x, normal.y, normal.z, offset));
    RigidBody* body = m_World->m_Bodies.CreateBody();
    return body->AddGeometry(m_Planes.back().get(), -1.0f);
  }

  // An immovable square floor of 2 x cells x cells triangles at height y, 2 x half wide.
  BodyShape* MeshFloorShape(float half, int cells, float y = 0.0f) {
    m_Meshes.emplace_back(CreateTriangleMesh());
    MeshGeometry* mesh = m_Meshes.back().get();
    const float step = 2.0f * half / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i) {
      for (int k = 0; k < cells; ++k) {
        const float x0 = -half + step * static_cast<float>(i), x1 = x0 + step;
        const float z0 = -half + step * static_cast<float>(k), z1 = z0 + step;
        mesh->AddTriangle({x0, y, z0}, {x0, y, z1}, {x1, y, z0});
        mesh->AddTriangle({x1, y, z0}, {x0, y, z1}, {x1, y, z1});
      }
    }
    mesh->Build();
    return m_World->m_Bodies.CreateBody()->AddGeometry(mesh, -1.0f);
  }

  BodyShape* EmptyMeshShape() {
    m_Meshes.emplace_back(CreateTriangleMesh());
    m_Meshes.back()->Build();
    return m_World->m_Bodies.CreateBody()->AddGeometry(m_Meshes.back().get(), -1.0f);
  }

  // A convex hull of the twelve triangles of a cube with the given edge length.
  BodyShape* HullCubeShape(float size, const Vec3& at, float mass = 1.0f) {
    ConvexGeometry* hull = m_World->m_Geometries.CreateConvex();
    const float h = 0.5f * size;
    auto corner = [h](int bits) {
      return Vec3((bits & 1) ? h : -h, (bits & 2) ? h : -h, (bits & 4) ? h : -h);
    };
    // Each face as two triangles of corner numbers.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    hull->Clear();
    for (const auto& f : faces) {
      hull->AddTriangle(corner(f[0]), corner(f[1]), corner(f[2]));
      hull->AddTriangle(corner(f[0]), corner(f[2]), corner(f[3]));
    }
    hull->Build();
    RigidBody* body = m_World->m_Bodies.CreateBody();
    BodyShape* shape = body->AddGeometry(hull, mass);
    body->SetPosition(at.x, at.y, at.z);
    return shape;
  }

  BodyShape* CylinderShape(float radius, float height, const Vec3& at, float mass = 1.0f) {
    RigidBody* body = m_World->m_Bodies.CreateBody();
    BodyShape* shape = body->AddCylinder(mass, radius, height);
    body->SetPosition(at.x, at.y, at.z);
    return shape;
  }

  // Calls the table entry for the two shapes' kinds, as the pair search does.
  bool Collide(BodyShape* first, BodyShape* second) {
    m_Info = ContactInfo{};
    return FindCollisionTest(first->m_Geometry->GetKind(), second->m_Geometry->GetKind())(
        &m_Info, PlaceShape(first), PlaceShape(second));
  }

  static Vec3 ToVec3(const float v[3]) { return {v[0], v[1], v[2]}; }

  static void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance,
                         const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
  }

  std::vector<std::unique_ptr<PlaneGeometry>> m_Planes;
  std::vector<std::unique_ptr<MeshGeometry>> m_Meshes;
  ContactInfo m_Info{};
};
