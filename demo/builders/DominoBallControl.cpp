#include "demo/builders/DominoBallControl.h"

#include <cmath>

#include "physics/dynamics/RigidBody.h"

void DominoBallControl::Apply(RigidBody& ball, float forwardX, float forwardZ,
                              const DominoBallKeys& keys) {
  // A camera looking straight down (or not yet set) has no heading: the arrows then push nothing
  // rather than a non-finite force.
  const float heading = std::sqrt(forwardX * forwardX + forwardZ * forwardZ);
  if (heading > 0.0f) {
    const float px = forwardX / heading * kPush;
    const float pz = forwardZ / heading * kPush;
    const float sx = pz;
    const float sz = -px;
    if (keys.up) ball.AddForce(px, 0.0f, pz);
    if (keys.down) ball.AddForce(-px, 0.0f, -pz);
    if (keys.left) ball.AddForce(-sx, 0.0f, -sz);
    if (keys.right) ball.AddForce(sx, 0.0f, sz);
  }
  if (keys.jumpHeld && !m_JumpLatched) {
    ball.AddForce(0.0f, kJumpForce, 0.0f);
    m_JumpLatched = true;
  }
  if (keys.jumpReleased) m_JumpLatched = false;
  if (keys.stop) {
    ball.SetAngularVelocity(0.0f, 0.0f, 0.0f);
    ball.SetLinearVelocity(0.0f, 0.0f, 0.0f);
  }
}
