#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "physics/collision/CollisionTable.h"
#include "physics/collision/PlaneGeometry.h"

// Shapes placed in a world for calling contact tests directly, and checks of their results.
class CollisionFixture : public PhysicsFixture {
 protected:
  // The world goes first: its shapes point to the plane geometries.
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

  // Calls the table entry for the two shapes' kinds, as the pair search does.
  bool Collide(BodyShape* first, BodyShape* second) {
    m_Info = ContactInfo{};
    return FindCollisionTest(first->m_Geometry->GetKind(), second->m_Geometry->GetKind())(
        &m_Info, first, second);
  }

  static Vec3 ToVec3(const float v[3]) { return {v[0], v[1], v[2]}; }

  static void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance,
                         const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
  }

  std::vector<std::unique_ptr<PlaneGeometry>> m_Planes;
  ContactInfo m_Info{};
};
