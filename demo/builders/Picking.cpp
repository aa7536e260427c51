/*
 * Lets the mouse grab a body and drag it. While the button is held, UpdatePick finds a body under
 * the cursor ray, fixes a drag plane once and then moves the target within that plane on each
 * call; PullPickedBody turns the gap between body and target into a force. PickState carries the
 * drag between calls, and a body stays held until the caller sets picked back to -1.
 */
#include "demo/builders/Picking.h"

#include <cmath>

#include "physics/dynamics/RigidBody.h"

namespace {

// The value cancels out in MoveDragTarget, where the far point merely gives the line its
// direction.
constexpr float kFarPointDistance = 10.0f;

Vec3 PositionOf(const RigidBody& body) {
  Vec3 p;
  body.GetPosition(p.x, p.y, p.z);
  return p;
}

float RadiusOf(const PickRule& rule, size_t candidate) {
  if (rule.radii && candidate < rule.radii->size()) return (*rule.radii)[candidate];
  return rule.radius;
}

}  // namespace

bool RayHitsSphere(const Vec3& origin, const Vec3& direction, const Vec3& centre, float radius) {
  // |origin + t direction - centre|^2 = radius^2 with a unit direction: t^2 + 2bt + c = 0.
  const Vec3 offset = origin - centre;
  const float b = Dot(direction, offset);
  const float c = LengthSq(offset) - radius * radius;
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return false;
  // Testing the farther root also accepts a ray that starts inside the sphere. For a centre 5
  // ahead and radius 1, b = -5 and c = 24, so the root is 6, a hit; with the centre 5 behind, it
  // is -4, a miss.
  return -b + std::sqrt(discriminant) >= 0.0f;
}

PickRule NearestHit(float radius) {
  PickRule rule;
  rule.radius = radius;
  return rule;
}

PickRule LastHitOnPlaneZ0(float radius) {
  PickRule rule = NearestHit(radius);
  rule.lastHitWins = true;
  rule.fixedPlane = true;
  return rule;
}

void UpdatePick(PickState& state, const PickView& view, const std::vector<RigidBody*>& bodies,
                float radius) {
  UpdatePick(state, view, bodies, NearestHit(radius));
}

void UpdatePick(PickState& state, const PickView& view, const std::vector<RigidBody*>& bodies,
                const PickRule& rule) {
  if (state.picked == -1) {
    std::vector<Vec3> centres;
    centres.reserve(bodies.size());
    for (const RigidBody* body : bodies) centres.push_back(PositionOf(*body));
    state.picked = FindPickHit(view, centres, rule);
    if (state.picked == -1) return;
    // Done once per pick, so the plane stays put while the camera or the body moves.
    BeginDrag(state, view, centres[state.picked], rule);
  }
  MoveDragTarget(state, view);
}

int FindPickHit(const PickView& view, const std::vector<Vec3>& candidates, const PickRule& rule) {
  int chosen = -1;
  float nearest = kPickReach;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Vec3& centre = candidates[i];
    if (!RayHitsSphere(view.rayOrigin, view.rayDirection, centre, RadiusOf(rule, i))) continue;
    if (rule.lastHitWins) {
      chosen = static_cast<int>(i);
      continue;
    }
    const float distance = std::sqrt(LengthSq(centre - view.eye));
    // The distance is to the centre, not the surface. Of two equally distant hits the earlier in
    // the list stays chosen.
    if (distance < nearest) {
      nearest = distance;
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

void BeginDrag(PickState& state, const PickView& view, const Vec3& through, const PickRule& rule) {
  if (rule.fixedPlane) {
    for (int i = 0; i < 4; ++i) state.plane[i] = rule.plane[i];
    return;
  }
  state.plane[0] = view.forward.x;
  state.plane[1] = view.forward.y;
  state.plane[2] = view.forward.z;
  // This d makes n.p + d zero at the given point, so the plane passes through it.
  state.plane[3] = -Dot(view.forward, through);
}

void MoveDragTarget(PickState& state, const PickView& view) {
  const Vec3 normal(state.plane[0], state.plane[1], state.plane[2]);
  const Vec3 farPoint = view.eye + view.rayDirection * kFarPointDistance;
  const float towardsPlane = Dot(normal, farPoint) - Dot(normal, view.eye);
  // A cursor ray along the plane never meets it: the body keeps its last target.
  if (towardsPlane == 0.0f) return;
  // t is the fraction of the way from the eye to the far point. For the plane z = 0, an eye at z =
  // 20 and a far point at z = 10, it is -20 / -10 = 2, which lands on z = 0.
  const float t = (-state.plane[3] - Dot(normal, view.eye)) / towardsPlane;
  state.target = view.eye + (farPoint - view.eye) * t;
}

void PullPickedBody(const PickState& state, const std::vector<RigidBody*>& bodies, float k) {
  // Covers both nothing being held and an index past the end of a list that has become shorter.
  if (state.picked < 0 || state.picked >= static_cast<int>(bodies.size())) return;
  RigidBody& body = *bodies[state.picked];
  // For an offset of length 3 and k = 2 the force is 3 * (3 * 2) = 18.
  const Vec3 offset = state.target - PositionOf(body);
  // The unit direction times the squared distance, written without dividing by the distance so
  // a body already at its target gets no force instead of a non-finite one.
  const Vec3 force = offset * (std::sqrt(LengthSq(offset)) * k);
  body.AddForce(force.x, force.y, force.z);
}
