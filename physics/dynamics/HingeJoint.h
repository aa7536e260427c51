#pragma once

#include "physics/dynamics/Joint.h"

// Two bodies sharing an anchor point and a rotation axis: rotation about the axis stays free,
// every other relative motion is pulled back at a fixed fraction of the error per second.
class HingeJoint : public Joint {
 public:
  // Fraction of the anchor and axis error closed per second.
  static constexpr float kErrorReduction = 0.8f;

  // Anchor and axis in world coordinates, read against the bodies' current placement.
  HingeJoint(RigidBody* body1, RigidBody* body2, const Vec3& anchor, const Vec3& axis);

  void BuildRows(float dt) override;

  // The axis in each body's frame (not normalised).
  Vec3 m_Axis1;
  Vec3 m_Axis2;
};
