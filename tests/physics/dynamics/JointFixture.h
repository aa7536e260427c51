#pragma once

#include <cmath>

#include "physics/BodyChecks.h"
#include "physics/PhysicsFixture.h"
#include "physics/dynamics/Matrix3.h"

// A weightless world with contacts switched off, so that only the joints act between bodies, and
// helpers that read a joint's anchor back in the world.
class JointFixture : public PhysicsFixture {
 protected:
  JointFixture() {
    m_World->SetGravity(0.0f, 0.0f, 0.0f);
    m_World->SetSleepingEnabled(false);
    m_World->m_CollisionFilter = [](BodyShape*, BodyShape*) { return false; };
  }

  // An immovable body far out of the way, as the bridge pins its ends to.
  RigidBody* CreatePin() {
    RigidBody* pin = m_World->m_Bodies.CreateBody();
    pin->AddSphere(-1.0f, 0.0001f);
    pin->SetPosition(0.0f, 20000.0f, 0.0f);
    return pin;
  }

  static Vec3 WorldPoint(const RigidBody* body, const Vec3& local) {
    return body->m_Position + Mat3Transform(body->m_Rotation, local);
  }

  // How far apart the joint's two anchor points have drifted.
  static float AnchorGap(const Joint& joint) {
    const Vec3 gap =
        WorldPoint(joint.m_Body1, joint.m_Anchor1) - WorldPoint(joint.m_Body2, joint.m_Anchor2);
    return std::sqrt(LengthSq(gap));
  }
};
