/*
 * Locks five of six relative motions: three rows hold the anchor and two keep the axes parallel.
 * No row acts about the axis itself, which leaves the spin free.
 */
#include "physics/dynamics/HingeJoint.h"

#include "physics/dynamics/PlaneSpace.h"
#include "physics/dynamics/RigidBody.h"

namespace {

const Vec3 kWorldAxes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

}  // namespace

HingeJoint::HingeJoint(RigidBody* body1, RigidBody* body2, const Vec3& anchor, const Vec3& axis)
    : Joint(body1, body2, anchor, kHinge),
      m_Axis1(ToBodyDirection(*body1, axis)),
      m_Axis2(ToBodyDirection(*body2, axis)) {}

void HingeJoint::BuildRows(float) {
  BuildPointRows(kWorldAxes, kErrorReduction);
  const Vec3 axis1 = ToWorldDirection(*m_Body1, m_Axis1);
  const Vec3 axis2 = ToWorldDirection(*m_Body2, m_Axis2);
  Vec3 u;
  Vec3 v;
  PlaneSpace(axis1, u, v);
  // Turning body1 about axis1 x axis2 brings its axis onto body2's.
  const Vec3 misalignment = Cross(axis1, axis2);
  // With unit axes 0.1 radians apart, the cross product has length about 0.1, so the correction is
  // about 0.08 in total, shared between u and v.
  BuildAngularRow(3, u, kErrorReduction * Dot(misalignment, u));
  BuildAngularRow(4, v, kErrorReduction * Dot(misalignment, v));
}
