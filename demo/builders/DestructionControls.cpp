/*
 * Turns key states into throws, view switches, brick rebuilds and a walking force, keeping a latch
 * and a repeat clock between calls so that held keys do not fire on every one.
 */
#include "demo/builders/DestructionControls.h"

#include <cmath>

#include "demo/builders/DestructionWorld.h"

namespace {

constexpr float kWalkForce = 100.0f;
constexpr float kWalkBraking = 5.0f;

Vec3 Scaled(const Vec3& direction, float length) {
  const float norm = std::sqrt(LengthSq(direction));
  // A zero direction yields no force instead of a division by zero.
  if (norm == 0.0f) return {};
  return direction * (length / norm);
}

}  // namespace

ThrowLatch::Actions ThrowLatch::Apply(const DestructionKeys& keys) {
  Actions actions;
  if (keys.space && !m_Latched) {
    actions.throwBall = true;
    m_Latched = true;
  }
  // The release is read between the two keys, so while no release is reported Space wins over Tab
  // when both are down.
  if (keys.throwKeysReleased) m_Latched = false;
  if (keys.tab && !m_Latched) {
    actions.toggleView = true;
    m_Latched = true;
  }
  return actions;
}

void BrickCountControl::Apply(PhysicsWorld& world, BrickGrowth& growth, BrickStructure& structure,
                              int variant, const DestructionKeys& keys, std::uint32_t nowMs) {
  // Starting the clock at the first call makes a held key wait more than 20 ms before it changes
  // the count.
  if (!m_ClockTaken) {
    m_RepeatClockMs = nowMs;
    m_ClockTaken = true;
  }
  // Both keys measure from the clock as it stood before either fired.
  const std::uint32_t sinceRepeat = nowMs - m_RepeatClockMs;
  if (keys.insert && sinceRepeat > kRepeatMs) {
    m_RepeatClockMs = nowMs;
    ++growth.TargetBrickCount;
  }
  if (keys.del && growth.TargetBrickCount > 1 && sinceRepeat > kRepeatMs) {
    m_RepeatClockMs = nowMs;
    --growth.TargetBrickCount;
  }
  if (!structure.BuildComplete) {
    ++growth.TargetBrickCount;
    RebuildBricks(world, growth, structure, variant);
  }
  if (keys.insert || keys.del || keys.numpadPlus || keys.numpadMinus) {
    RebuildBricks(world, growth, structure, variant);
  }
}

Vec3 WalkerForce(const Vec3& viewForward, const Vec3& viewRight, const Vec3& velocity,
                 const WalkerKeys& keys) {
  const Vec3 forward = Scaled(viewForward, kWalkForce);
  const Vec3 right = Scaled(viewRight, kWalkForce);
  Vec3 force;
  if (keys.left) force += right;
  if (keys.right) force -= right;
  if (keys.forward) {
    force += forward;
  } else if (keys.back) {
    force -= forward;
  } else {
    // This also applies while only left or right is held: the push of 100 and the braking balance
    // at speed 20.
    force -= velocity * kWalkBraking;
  }
  return force;
}
