#pragma once

#include "physics/dynamics/Constraint.h"

// Base of the joint kinds: a persistent five-row constraint without force limits between two
// bodies that share an anchor point. Every joint is assembled from the same two parts: point rows
// that pull the bodies' anchor points together along three directions, and angular rows that
// forbid relative rotation about one direction each.
class Joint : public Constraint {
 public:
  static constexpr int kRows = 5;

  // The shared anchor in each body's own frame.
  Vec3 m_Anchor1;
  Vec3 m_Anchor2;

 protected:
  // The anchor is given in world coordinates, read against the bodies' current placement.
  Joint(RigidBody* body1, RigidBody* body2, const Vec3& anchor, Kind kind);

  // Rows 0 to 2: body1's anchor point is driven towards body2's along each direction, closing
  // gain times the separation along it per second.
  void BuildPointRows(const Vec3 (&directions)[3], float gain);
  // One row that asks body1 to turn relative to body2 about the direction at the target rate.
  void BuildAngularRow(int row, const Vec3& direction, float target);

  // Conversions between world coordinates and a body's frame.
  static Vec3 ToBodyPoint(const RigidBody& body, const Vec3& point);
  static Vec3 ToBodyDirection(const RigidBody& body, const Vec3& direction);
  static Vec3 ToWorldDirection(const RigidBody& body, const Vec3& direction);

 private:
  ConstraintRowStorage<kRows> m_RowStorage;
};
