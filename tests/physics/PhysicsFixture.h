#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "physics/dynamics/PhysicsWorld.h"

// A world with the scenes' usual settings and builders for the bodies most tests need.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.01f;

  PhysicsFixture() : m_World(std::make_unique<PhysicsWorld>()) {
    m_World->SetGravity(0.0f, -9.8f, 0.0f);
    m_World->SetSolverIterations(20);
  }

  // An immovable 100 x 10 x 100 box whose top face lies at height top.
  RigidBody* CreateFloor(float top = 0.0f) {
    RigidBody* floor = m_World->m_Bodies.CreateBody();
    floor->AddBox(-1.0f, 100.0f, 10.0f, 100.0f);
    floor->SetPosition(0.0f, top - 5.0f, 0.0f);
    return floor;
  }

  RigidBody* CreateBox(float mass, float size, float x, float y, float z) {
    RigidBody* box = m_World->m_Bodies.CreateBody();
    box->AddBox(mass, size, size, size);
    box->SetPosition(x, y, z);
    return box;
  }

  RigidBody* CreateSphere(float mass, float radius, float x, float y, float z) {
    RigidBody* sphere = m_World->m_Bodies.CreateBody();
    sphere->AddSphere(mass, radius);
    sphere->SetPosition(x, y, z);
    return sphere;
  }

  void StepN(int steps, float dt = kStep) {
    for (int i = 0; i < steps; ++i) m_World->Step(dt);
  }

  static Vec3 PositionOf(const RigidBody* body) { return body->m_Position; }

  std::unique_ptr<PhysicsWorld> m_World;
};
