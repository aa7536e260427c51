#pragma once

#include <vector>

#include "physics/dynamics/Vec3.h"

class RigidBody;

// Which body the mouse holds, the plane it is dragged in (n.p + d = 0) and where it is dragged.
struct PickState {
  int picked = -1;
  float plane[4] = {0.0f, 1.0f, 0.0f, 0.0f};
  Vec3 target;
};

// What picking needs from the frame: the scene camera copy's eye and forward vector, and the
// renderer's ray under the cursor (unit direction).
struct PickView {
  Vec3 eye;
  Vec3 forward;
  Vec3 rayOrigin;
  Vec3 rayDirection;
};

// Candidates farther than this from the eye are never picked.
constexpr float kPickReach = 10000.0f;

// Runs while the left button is held: picks the body nearest the eye among those whose sphere
// of the given radius the ray meets, unless one is already held, then moves the drag target to
// where the line from the eye through the cursor crosses the drag plane.
void UpdatePick(PickState& state, const PickView& view, const std::vector<RigidBody*>& bodies,
                float radius);

// Pulls the held body towards the drag target with a force growing with the square of the
// distance: (q - p) / |q - p| * |q - p|^2 * k.
void PullPickedBody(const PickState& state, const std::vector<RigidBody*>& bodies, float k);

// True when the ray meets the sphere at some t >= 0.
bool RayHitsSphere(const Vec3& origin, const Vec3& direction, const Vec3& centre, float radius);
