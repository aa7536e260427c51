/*
 * Builds a net of interlocking rings, each one rigid body made of boxes, and lets a picked ring be
 * pulled. MakeNet sets out columns and the links between them, and both go through MakeRing, which
 * appends to the net's two lists. Picking depends on the order of the segment list: PickSegment
 * stores an index into it, and PickedRing turns that index back into a body.
 */
#include "demo/builders/ChainNet.h"

#include <cmath>

#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "physics/dynamics/Quaternion.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
// At theta 0 a segment's centre lies on the local x axis, where the tangent runs along y, so the
// box's long x side needs a quarter turn.
constexpr float kSegmentTurnOffset = 1.570796325f;
// Ring spacing factors: rings of a column stand 0.7 n apart, columns 1.4 n apart.
constexpr float kRingStep = 0.7f;
constexpr float kColumnStep = 1.4f;

}  // namespace

void MakeRing(PhysicsWorld& world, ChainNet& net, float mass, const Vec3& position,
              const Vec3& axis, float angle, int segments) {
  float turn[9];
  QuatToMatrix(QuatFromAxisAngle(axis.x, axis.y, axis.z, angle), turn);
  const Vec3 normal = Mat3Transform(turn, Vec3(0.0f, 0.0f, 1.0f));

  RigidBody* ring = world.m_Bodies.CreateBody();
  ring->SetPosition(position.x, position.y, position.z);
  for (int i = 0; i < segments; ++i) {
    // With 15 segments, neighbours are 24 degrees apart; i stops before segments, so no box lands
    // on the first one again.
    const float theta = static_cast<float>(i) * kTwoPi / static_cast<float>(segments);
    BodyShape* segment =
        ring->AddBox(mass, chain::kSegmentSizeX, chain::kSegmentSizeY, chain::kSegmentSizeZ);
    segment->SetFrictionLimit(chain::kSegmentFrictionLimit);
    const Vec3 local =
        Mat3Transform(turn, Vec3(chain::kSegmentCentreRadius * std::cos(theta),
                                 chain::kSegmentCentreRadius * std::sin(theta), 0.0f));
    segment->SetLocalPosition(local.x, local.y, local.z);
    // Turning about the ring's normal first and then about the ring's axis in the segment's own
    // frame lays the box along the circle's tangent in the turned plane.
    segment->Rotate(normal.x, normal.y, normal.z, theta + kSegmentTurnOffset);
    segment->Rotate(axis.x, axis.y, axis.z, angle);
    net.segments.push_back(segment);
  }
  net.rings.push_back(ring);
}

void MakeColumn(PhysicsWorld& world, ChainNet& net, int count, int segments, const Vec3& origin) {
  for (int i = 0; i < count; ++i) {
    // Only the topmost ring gets the mass that makes it immovable, so the rest of the column hangs
    // from it.
    const float mass = (i == count - 1) ? -1.0f : chain::kSegmentMass;
    const Vec3 position(origin.x, static_cast<float>(segments * i) * kRingStep + origin.y,
                        origin.z);
    const float angle = (i % 2 == 1) ? chain::kQuarterTurn : 0.0f;
    MakeRing(world, net, mass, position, Vec3(0.0f, 1.0f, 0.0f), angle, segments);
  }
}

void MakeLinks(PhysicsWorld& world, ChainNet& net, int count, int segments, const Vec3& origin) {
  // Steps over the odd rings: with a count of 4, links are made at the heights of rings 0 and 2,
  // which are 21 units apart for 15 segments.
  for (int i = 0; i < count; i += 2) {
    const Vec3 position(origin.x, static_cast<float>(i * segments) * kRingStep + origin.y,
                        origin.z);
    MakeRing(world, net, chain::kSegmentMass, position, Vec3(1.0f, 0.0f, 0.0f), chain::kQuarterTurn,
             segments);
  }
}

ChainNet MakeNet(PhysicsWorld& world) {
  const int q = chain::kColumns;
  const int k = chain::kRingsPerColumn;
  const int n = chain::kSegmentsPerRing;
  // Half the net's width to the left of the origin: 3 gaps of 15 * 1.4 = 21 units give x0 = -31.5,
  // so the columns stand at -31.5, -10.5, 10.5 and 31.5.
  const float x0 = -static_cast<float>(q - 1) * n * kColumnStep * 0.5f;
  const float y0 = -static_cast<float>(n * (k - 1)) * kRingStep * 0.5f;
  ChainNet net;
  for (int i = 0; i < q; ++i) {
    const float columnX = x0 + static_cast<float>(n * i) * kColumnStep;
    MakeColumn(world, net, k, n, Vec3(columnX, y0, 0.0f));
    // Links sit half a column step to the right, at -21, 0 and 21; the last column has no right
    // neighbour and gets none.
    if (i < q - 1) MakeLinks(world, net, k, n, Vec3(columnX + n * kRingStep, y0, 0.0f));
  }
  return net;
}

RigidBody* AddChainBall(PhysicsWorld& world) {
  RigidBody* ball = world.m_Bodies.CreateBody();
  ball->AddSphere(chain::kBallMass, chain::kBallRadius);
  ball->SetPosition(0.0f, 0.0f, chain::kBallParkZ);
  return ball;
}

// The force grows in proportion to the distance, with no upper limit and no damping term.
void PullRingTowards(RigidBody& ring, const Vec3& target, float k) {
  float x, y, z;
  ring.GetPosition(x, y, z);
  const Vec3 force = (target - Vec3(x, y, z)) * k;
  ring.AddForce(force.x, force.y, force.z);
}

void PickSegment(PickState& state, const PickView& view, const ChainNet& net) {
  const PickRule rule = NearestHit(chain::kPickRadius);
  if (state.picked == -1) {
    // Candidates keep the order of net.segments, so the index FindPickHit returns is also a
    // segment index.
    std::vector<Vec3> candidates;
    candidates.reserve(net.segments.size());
    for (const BodyShape* segment : net.segments) {
      Vec3 p;
      segment->GetWorldPosition(p.x, p.y, p.z);
      candidates.push_back(p);
    }
    state.picked = FindPickHit(view, candidates, rule);
    // A miss leaves picked at -1, so the next call searches again.
    if (state.picked == -1) return;
    Vec3 ringCentre;
    PickedRing(state, net)->GetPosition(ringCentre.x, ringCentre.y, ringCentre.z);
    BeginDrag(state, view, ringCentre, rule);
  }
  // Reached on the frame of the pick and on each later call while picked stays set, when the
  // search is skipped.
  MoveDragTarget(state, view);
}

RigidBody* PickedRing(const PickState& state, const ChainNet& net) {
  if (state.picked < 0 || state.picked >= static_cast<int>(net.segments.size())) return nullptr;
  return net.segments[state.picked]->GetBody();
}

float ClosestRingCentres(const ChainNet& net) {
  // Stays infinite when the net has fewer than two rings.
  float closest = INFINITY;
  for (size_t a = 0; a < net.rings.size(); ++a) {
    for (size_t b = a + 1; b < net.rings.size(); ++b) {
      const float d = std::sqrt(LengthSq(net.rings[a]->m_Position - net.rings[b]->m_Position));
      closest = std::fmin(closest, d);
    }
  }
  return closest;
}
