/*
 * Turns a joint's geometry into Jacobian rows and target rates. Anchors are stored once in each
 * body's frame and rotated back to world axes whenever point rows are built, so they follow the
 * bodies as they turn. The two bodies get opposite directions in every row, so a row measures
 * body1's motion relative to body2's.
 */
#include "physics/dynamics/Joint.h"

#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/RigidBody.h"

namespace {

// transpose(m) * v: a world vector read in the frame m maps from.
Vec3 Mat3TransposeTransform(const float m[9], const Vec3& v) {
  // Reads m by columns; for a rotation the transpose is the inverse, so nothing needs inverting.
  return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
          m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

// (0, d): a row half that acts on the angular velocity only.
void SetAngularRowHalf(float* row, const Vec3& d) {
  row[0] = row[1] = row[2] = 0.0f;
  row[3] = d.x;
  row[4] = d.y;
  row[5] = d.z;
}

}  // namespace

Joint::Joint(RigidBody* body1, RigidBody* body2, const Vec3& anchor, Kind kind)
    : m_Anchor1(ToBodyPoint(*body1, anchor)), m_Anchor2(ToBodyPoint(*body2, anchor)) {
  m_Body1 = body1;
  m_Body2 = body2;
  // Bound in the body because m_RowStorage, a member of this class, is constructed only after the
  // Constraint base.
  BindRows(m_RowStorage);
  m_Transient = false;
  m_Kind = kind;
}

void Joint::BuildPointRows(const Vec3 (&directions)[3], float gain) {
  const Vec3 r1 = ToWorldDirection(*m_Body1, m_Anchor1);
  const Vec3 r2 = ToWorldDirection(*m_Body2, m_Anchor2);
  const Vec3 separation = (m_Body2->m_Position + r2) - (m_Body1->m_Position + r1);
  for (int i = 0; i < 3; ++i) {
    const Vec3& d = directions[i];
    SetRowHalf(m_J1 + 6 * i, d, r1);
    SetRowHalf(m_J2 + 6 * i, -d, r2);
    // With gain 10 and body2's anchor 0.1 ahead along d, the target is 1.
    m_Target[i] = gain * Dot(separation, d);
  }
}

void Joint::BuildAngularRow(int row, const Vec3& direction, float target) {
  SetAngularRowHalf(m_J1 + 6 * row, direction);
  SetAngularRowHalf(m_J2 + 6 * row, -direction);
  m_Target[row] = target;
}

Vec3 Joint::ToBodyPoint(const RigidBody& body, const Vec3& point) {
  return Mat3TransposeTransform(body.m_Rotation, point - body.m_Position);
}

Vec3 Joint::ToBodyDirection(const RigidBody& body, const Vec3& direction) {
  return Mat3TransposeTransform(body.m_Rotation, direction);
}

Vec3 Joint::ToWorldDirection(const RigidBody& body, const Vec3& direction) {
  return Mat3Transform(body.m_Rotation, direction);
}
