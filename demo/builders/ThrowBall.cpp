/*
 * Teleports the ball and pushes it once; clearing both velocities first keeps its earlier motion
 * out of the throw.
 */
#include "demo/builders/ThrowBall.h"

#include "physics/dynamics/RigidBody.h"

namespace {

constexpr float kThrowDistance = 10.0f;
constexpr float kThrowForce = 2000.0f;

}  // namespace

void ThrowBall(RigidBody& ball, const Vec3& eye, const Vec3& forward, float density) {
  const Vec3 start = eye + forward * kThrowDistance;
  ball.SetPosition(start.x, start.y, start.z);
  ball.SetLinearVelocity(0.0f, 0.0f, 0.0f);
  ball.SetAngularVelocity(0.0f, 0.0f, 0.0f);
  // At density 0.001 the force is 2000 along a unit forward.
  const Vec3 force = forward * (kThrowForce * (density * 1000.0f));
  ball.AddForce(force.x, force.y, force.z);
}
