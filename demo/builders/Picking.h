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

// Candidates farther than this from the eye are never picked (unless the last hit wins).
constexpr float kPickReach = 10000.0f;

// How a scene picks. By default: a sphere of one radius around every candidate, the hit nearest
// the eye within kPickReach wins, and the body is dragged in the plane through it that faces the
// camera.
struct PickRule {
  float radius = 1.0f;
  // One radius per candidate, in list order, instead of `radius` (bodies of different sizes);
  // candidates beyond its end use `radius`.
  const std::vector<float>* radii = nullptr;
  // Every hit counts whatever its distance, and the last in list order wins.
  bool lastHitWins = false;
  // Drag in this fixed plane (normal x, y, z and offset d) instead.
  bool fixedPlane = false;
  float plane[4] = {0.0f, 0.0f, 1.0f, 0.0f};
};

// The default rule with the given radius.
PickRule NearestHit(float radius);
// The rule of a scene that drags anything it hits, the last in list order, in the plane z = 0.
PickRule LastHitOnPlaneZ0(float radius);

// Runs while the left button is held: picks a body whose sphere the ray meets, as the rule
// says, unless one is already held, then moves the drag target to where the line from the eye
// through the cursor crosses the drag plane.
void UpdatePick(PickState& state, const PickView& view, const std::vector<RigidBody*>& bodies,
                const PickRule& rule);
// UpdatePick with the default rule of the given radius.
void UpdatePick(PickState& state, const PickView& view, const std::vector<RigidBody*>& bodies,
                float radius);

// The steps of UpdatePick, for scenes whose candidates are points rather than bodies (the shapes
// of a body, for instance). The candidate the ray picks as the rule says, or -1:
int FindPickHit(const PickView& view, const std::vector<Vec3>& candidates, const PickRule& rule);
// Starts a drag: the drag plane through `through`, facing the camera, or the rule's fixed plane.
void BeginDrag(PickState& state, const PickView& view, const Vec3& through, const PickRule& rule);
// Moves the drag target to where the line from the eye through the cursor crosses the drag plane.
void MoveDragTarget(PickState& state, const PickView& view);

// Pulls the held body towards the drag target with a force growing with the square of the
// distance: (q - p) / |q - p| * |q - p|^2 * k.
void PullPickedBody(const PickState& state, const std::vector<RigidBody*>& bodies, float k);

// True when the ray meets the sphere at some t >= 0.
bool RayHitsSphere(const Vec3& origin, const Vec3& direction, const Vec3& centre, float radius);
