#include "physics/dynamics/Hinge2Joint.h"

#include <cmath>

#include "physics/dynamics/FastInvSqrt.h"
#include "physics/dynamics/RigidBody.h"

namespace {

Vec3 Normalise(const Vec3& v) {
  return v * FastInvSqrt(LengthSq(v));
}

}  // namespace

Hinge2Joint::Hinge2Joint(RigidBody* body1, RigidBody* body2, const Vec3& anchor,
                         const Vec3& wheelAxis, const Vec3& steerAxis)
    : Joint(body1, body2, anchor, kSteerableWheel),
      m_WheelAxis(Normalise(ToBodyDirection(*body1, wheelAxis))),
      m_SteerAxis(ToBodyDirection(*body1, steerAxis)),
      m_RestAxis(m_WheelAxis) {}

void Hinge2Joint::SetSteering(float angle) {
  m_WheelAxis = std::cos(angle) * m_RestAxis + std::sin(angle) * Cross(m_RestAxis, m_SteerAxis);
}

void Hinge2Joint::BuildRows(float) {
  const Vec3 axle = ToWorldDirection(*m_Body1, m_WheelAxis);
  const Vec3 wantedAxle = ToWorldDirection(*m_Body2, m_WheelAxis);
  const Vec3 steer = ToWorldDirection(*m_Body1, m_SteerAxis);
  const Vec3 side = Cross(steer, axle);
  // The anchor is held along the axle and across it.
  BuildPointRows({axle, side, steer}, kErrorReduction);
  // No relative turn about the steering axis or across it; the error terms turn the axle
  // towards the one the chassis asks for.
  BuildAngularRow(3, steer, Dot(side, wantedAxle));
  BuildAngularRow(4, side, -Dot(wantedAxle, steer));
}
