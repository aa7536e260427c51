#pragma once

#include <vector>

#include "demo/builders/Picking.h"
#include "physics/dynamics/Vec3.h"

class BodyShape;
class PhysicsWorld;
class RigidBody;

// The chain scene's physical constants.
namespace chain {
constexpr int kSegmentsPerRing = 15;
constexpr float kSegmentSizeX = 4.0f;
constexpr float kSegmentSizeY = 2.0f;
constexpr float kSegmentSizeZ = 2.0f;
constexpr float kSegmentMass = 0.1f;
constexpr float kSegmentFrictionLimit = 90000.0f;
constexpr float kRingRadius = kSegmentsPerRing * 0.4f;
// Segment centres lie half a segment height outside the ring radius.
constexpr float kSegmentCentreRadius = kSegmentSizeY * 0.5f + kRingRadius;
constexpr int kColumns = 4;
constexpr int kRingsPerColumn = 4;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kBallRadius = 2.5f;
constexpr float kBallDensity = 0.001f;
constexpr float kBallMass = kBallRadius * kBallRadius * kBallRadius * 4.1887902f * kBallDensity;
// Until the first throw the ball waits far behind the net, out of sight.
constexpr float kBallParkZ = -5000.0f;
constexpr float kPickRadius = 2.0f;
constexpr float kSpringFactor = 10.0f;
}  // namespace chain

// The rings of a net and every segment of every ring, in creation order.
struct ChainNet {
  std::vector<RigidBody*> rings;
  std::vector<BodyShape*> segments;
};

// One ring at position: n boxes on a circle in the ring's plane, the plane being the xy plane
// turned about axis by angle. Mass is per segment; -1 makes the ring immovable.
void MakeRing(PhysicsWorld& world, ChainNet& net, float mass, const Vec3& position,
              const Vec3& axis, float angle, int segments);
// k rings stacked upwards from origin, each turned a quarter about y from the one below; the top
// ring is immovable.
void MakeColumn(PhysicsWorld& world, ChainNet& net, int count, int segments, const Vec3& origin);
// Horizontal rings at the heights of the even rings of a column standing at origin.
void MakeLinks(PhysicsWorld& world, ChainNet& net, int count, int segments, const Vec3& origin);
// Four columns of four rings each, centred on the origin, with links between neighbours.
ChainNet MakeNet(PhysicsWorld& world);

// The scene's ball, parked behind the net until thrown.
RigidBody* AddChainBall(PhysicsWorld& world);

// Pulls a ring towards the drag target like a spring: (q - p) * k.
void PullRingTowards(RigidBody& ring, const Vec3& target, float k);

// Picking in the net: any segment the cursor ray passes within the pick radius of, nearest the
// eye first; the picked index counts in the segment list, and the drag plane passes through the
// centre of the segment's ring, the body the pull moves.
void PickSegment(PickState& state, const PickView& view, const ChainNet& net);
// The ring of the picked segment, or null when nothing is picked.
RigidBody* PickedRing(const PickState& state, const ChainNet& net);

// Smallest distance between the centres of two rings: below a segment's length, one ring has
// slipped into another.
float ClosestRingCentres(const ChainNet& net);
