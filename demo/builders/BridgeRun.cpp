/*
 * Puts the default bridge through a drag set by the frame number alone and works its figures out
 * from the bodies' current positions whenever they are asked for.
 */
#include "demo/builders/BridgeRun.h"

#include <algorithm>

#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr float kPullFactor = 1.0f;
const Vec3 kDragTarget(10.0f, 10.0f, 0.0f);

}  // namespace

BridgeRun::BridgeRun()
    : ScriptedRun(scene_worlds::kBridge), m_Bridge(BuildBridge(World(), BridgeSettings{})) {}

void BridgeRun::ApplyInputs(int frame) {
  const bool held = frame >= kPullStart && frame < kPullEnd;
  // Ten planks give index 5; outside frames 300 to 599 the index is -1, which stands for no plank
  // held.
  m_Pick.picked = held ? static_cast<int>(m_Bridge.planks.size()) / 2 : -1;
  m_Pick.target = kDragTarget;
  PullPickedBody(m_Pick, m_Bridge.planks, kPullFactor);
}

int BridgeRun::Size() const {
  return static_cast<int>(m_Bridge.planks.size());
}

float BridgeRun::Sag() const {
  const ArcPoint& start = m_Bridge.arc.front();
  // Starting from the reflected end height keeps the sag at 0 or above, even while the planks
  // still arch over their ends.
  float lowest = -start.y;
  for (const RigidBody* plank : m_Bridge.planks) {
    float x, y, z;
    plank->GetPosition(x, y, z);
    lowest = std::min(lowest, y);
  }
  return -start.y - lowest;
}

std::vector<std::pair<std::string, double>> BridgeRun::Figures() const {
  return {{"hinges", static_cast<double>(m_Bridge.hinges.size())},
          {"sag", Sag()},
          {"widest_hinge_gap", WidestHingeGap(m_Bridge)}};
}
