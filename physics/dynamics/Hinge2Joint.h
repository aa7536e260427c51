#pragma once

#include "physics/dynamics/Joint.h"

// A steerable wheel: body1 (the wheel) shares an anchor point with body2 (the chassis) and spins
// freely about its wheel axis; the wheel axis is turned about the steering axis by SetSteering.
// The wheel axis is kept in body1's frame and read in both bodies' frames, so the two bodies
// must have the same orientation when the joint is made.
class Hinge2Joint : public Joint {
 public:
  // The anchor error is closed in full each second, harder than the hinge's 0.8.
  static constexpr float kErrorReduction = 1.0f;

  // Anchor and axes in world coordinates, read against the bodies' current placement.
  Hinge2Joint(RigidBody* body1, RigidBody* body2, const Vec3& anchor, const Vec3& wheelAxis,
              const Vec3& steerAxis);

  void BuildRows(float dt) override;

  // Turns the wheel axis from its rest direction by angle radians about the steering axis; an
  // angle of 0 restores the rest direction exactly.
  void SetSteering(float angle);

  // In body1's frame: the current wheel axis (unit), the steering axis (as given) and the wheel
  // axis as made (unit).
  Vec3 m_WheelAxis;
  Vec3 m_SteerAxis;
  Vec3 m_RestAxis;
};
