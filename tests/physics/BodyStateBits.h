#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "physics/dynamics/PhysicsWorld.h"

// The bit patterns of every body's position, velocities and rotation, for comparing two runs to
// the bit.
inline std::vector<std::uint32_t> BodyStateBits(const PhysicsWorld& world) {
  std::vector<std::uint32_t> state;
  const auto append = [&state](float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    state.push_back(bits);
  };
  for (const RigidBody* body : world.m_Bodies.GetBodies()) {
    for (const Vec3& v : {body->m_Position, body->m_LinearVelocity, body->m_AngularVelocity}) {
      append(v.x);
      append(v.y);
      append(v.z);
    }
    for (int i = 0; i < 9; ++i) append(body->GetRotation()[i]);
  }
  return state;
}
