/*
 * Runs the destruction scene from a script: it builds one variant at full size, feeds made-up key
 * states through ThrowLatch and BrickCountControl, and reports how the bricks fared.
 */
#include "demo/builders/DestructionRun.h"

#include <algorithm>
#include <climits>

#include "demo/builders/ThrowBall.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr std::uint32_t kFrameMs = 10;
const Vec3 kThrowEye(0.0f, 5.0f, -120.0f);
const Vec3 kThrowForward(0.0f, 0.0f, 1.0f);

// The growth a first, finished build of the variant leaves behind.
BrickGrowth GrownBefore(int variant) {
  BrickGrowth growth;
  growth.LastBuiltVariant = variant;
  // A limit of INT_MAX yields the layout's full size, and recording the variant as built keeps
  // RebuildBricks from resetting that target to one.
  growth.TargetBrickCount = static_cast<int>(MakeBrickLayout(variant, INT_MAX).size());
  return growth;
}

}  // namespace

// Building m_Bodies reads m_Growth and fills m_Structure, so both must be declared before it.
DestructionRun::DestructionRun(int variant)
    : ScriptedRun(scene_worlds::kDestruction),
      m_Variant(variant),
      m_Growth(GrownBefore(variant)),
      m_Bodies(BuildDestructionWorld(World(), m_Growth, m_Structure, variant)) {}

void DestructionRun::ApplyInputs(int frame) {
  DestructionKeys keys;
  // Throws fall on frames 100, 150 and so on up to 600, eleven in all; the other frames report a
  // release, which re-arms the latch.
  keys.space =
      frame >= kFirstThrow && frame <= kLastThrow && (frame - kFirstThrow) % kThrowEvery == 0;
  keys.throwKeysReleased = !keys.space;
  if (m_ThrowLatch.Apply(keys).throwBall) {
    ThrowBall(*m_Bodies.ball, kThrowEye, kThrowForward, destruction::kBallDensity);
  }
  // No brick key is pressed, but the first call still matters: the rebuild it triggers finds
  // nothing to add and marks the build complete.
  m_BrickKeys.Apply(World(), m_Growth, m_Structure, m_Variant, keys, frame * kFrameMs);
}

int DestructionRun::Size() const {
  return static_cast<int>(m_Structure.bricks.size());
}

bool DestructionRun::LeavesByDesign(const RigidBody& body) const {
  return &body == m_Bodies.ball;
}

std::vector<std::pair<std::string, double>> DestructionRun::Figures() const {
  float lowest = 0.0f;
  for (size_t i = 0; i < m_Structure.bricks.size(); ++i) {
    float x, y, z;
    m_Structure.bricks[i]->GetPosition(x, y, z);
    lowest = i == 0 ? y : std::min(lowest, y);
  }
  return {{"variant", m_Variant},
          {"bricks_placed", Size()},
          {"bricks_moved", CountMovedBricks(m_Structure)},
          {"lowest_brick_y", lowest}};
}
