#include "demo/builders/ChainRun.h"

#include <cmath>

#include "demo/builders/ThrowBall.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// The scene's starting camera: yaw and pitch -pi/4, 90 units from the origin it looks at.
const Vec3 kStartForward(-0.5f, -0.70710677f, -0.5f);
constexpr float kStartDistance = 90.0f;
// Thrown balls aim at these segments in turn: low, middle and high rings across the net.
constexpr int kAimedSegments[] = {3, 94, 62, 200, 310};
constexpr int kPulledSegment = 6 * chain::kSegmentsPerRing;
constexpr float kPullReach = 15.0f;

Vec3 PositionOf(const RigidBody& body) {
  Vec3 p;
  body.GetPosition(p.x, p.y, p.z);
  return p;
}

}  // namespace

ChainRun::ChainRun()
    : ScriptedRun(scene_worlds::kChain), m_Net(MakeNet(World())), m_Ball(AddChainBall(World())) {}

void ChainRun::ApplyInputs(int frame) {
  if (frame >= kSettleFrames && (frame - kSettleFrames) % kThrowEvery == 0) {
    constexpr int kAims = sizeof(kAimedSegments) / sizeof(kAimedSegments[0]);
    Vec3 aim;
    m_Net.segments[kAimedSegments[m_Throws % kAims]]->GetWorldPosition(aim.x, aim.y, aim.z);
    // The eye moves across with the aim, as a user orbiting the camera would.
    ThrowBall(*m_Ball, aim - kStartForward * kStartDistance, kStartForward, chain::kBallDensity);
    ++m_Throws;
  }
  if (frame < kPullStart || frame >= kPullStart + kPullFrames) return;
  RigidBody& ring = *m_Net.segments[kPulledSegment]->GetBody();
  if (frame == kPullStart) m_PullTarget = PositionOf(ring) - kStartForward * kPullReach;
  PullRingTowards(ring, m_PullTarget, chain::kSpringFactor);
}

int ChainRun::Size() const {
  return static_cast<int>(m_Net.rings.size());
}

std::vector<std::pair<std::string, double>> ChainRun::Figures() const {
  return {{"segments", static_cast<double>(m_Net.segments.size())},
          {"throws", m_Throws},
          {"closest_ring_centres", ClosestRingCentres(m_Net)}};
}

float ClosestRingCentres(const ChainNet& net) {
  float closest = INFINITY;
  for (size_t a = 0; a < net.rings.size(); ++a) {
    for (size_t b = a + 1; b < net.rings.size(); ++b) {
      const float d = std::sqrt(LengthSq(PositionOf(*net.rings[a]) - PositionOf(*net.rings[b])));
      closest = std::fmin(closest, d);
    }
  }
  return closest;
}
