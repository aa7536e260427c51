/*
 * Folds each body's position floats, then its rotation elements, into one running hash, so both
 * the values and the order of the bodies decide the result.
 */
#include "demo/builders/WorldHash.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "physics/dynamics/PhysicsWorld.h"

namespace {

// 64-bit FNV-1a.
constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

void HashFloat(std::uint64_t& hash, float value) {
  std::uint32_t bits;
  // Copying the bits keeps 0.0 and -0.0 apart, though they compare equal.
  std::memcpy(&bits, &value, sizeof bits);
  for (int byte = 0; byte < 4; ++byte) {
    // Takes the lowest byte first by shifting, so the machine's byte order has no effect.
    hash ^= (bits >> (8 * byte)) & 0xffu;
    hash *= kPrime;
  }
}

}  // namespace

std::uint64_t HashWorldState(const PhysicsWorld& world) {
  std::uint64_t hash = kOffsetBasis;
  for (const RigidBody* body : world.m_Bodies.GetBodies()) {
    HashFloat(hash, body->m_Position.x);
    HashFloat(hash, body->m_Position.y);
    HashFloat(hash, body->m_Position.z);
    for (float element : body->m_Rotation) HashFloat(hash, element);
  }
  return hash;
}

std::string FormatWorldHash(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}
