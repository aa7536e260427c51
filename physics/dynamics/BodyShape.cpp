/*
 * Keeps a shape's world placement in step with its body and its local offset. Each local change
 * first refreshes the world transform, then has the body recompute its mass properties.
 */
#include "physics/dynamics/BodyShape.h"

#include "physics/collision/Geometry.h"
#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PrefetchForWriting.h"
#include "physics/dynamics/RigidBody.h"

BodyShape::BodyShape(RigidBody* body, Geometry* geometry, float mass)
    : m_Body(body),
      m_Mass(mass),
      // A shape without mass gets no inverse mass either, so nothing infinite reaches contacts.
      m_InvMass((mass == -1.0f || mass == 0.0f) ? 0.0f : 1.0f / mass),
      m_Geometry(geometry) {
  Mat3Identity(m_LocalRotation);
  Mat3Identity(m_WorldRotation);
  // The library shape is read once, here, so a mesh has to be built beforehand for the collision
  // object to carry it.
  if (geometry->GetShape() != nullptr) m_CollisionObject.setCollisionShape(geometry->GetShape());
  UpdateWorldTransform();
}

void BodyShape::SetLocalPosition(float x, float y, float z) {
  m_LocalPosition = Vec3(x, y, z);
  UpdateWorldTransform();
  m_Body->UpdateMassProperties();
}

void BodyShape::GetLocalPosition(float& x, float& y, float& z) const {
  m_LocalPosition.Get(x, y, z);
}

void BodyShape::GetWorldPosition(float& x, float& y, float& z) const {
  m_WorldPosition.Get(x, y, z);
}

void BodyShape::Rotate(float ax, float ay, float az, float angle) {
  // The new turn is multiplied on the right, so its axis is read in the shape's own current frame.
  // Normalising stops rounding errors from building up over many calls.
  m_LocalOrientation =
      QuatNormalise(QuatMultiply(m_LocalOrientation, QuatFromAxisAngle(ax, ay, az, angle)));
  QuatToMatrix(m_LocalOrientation, m_LocalRotation);
  UpdateWorldTransform();
  m_Body->UpdateMassProperties();
}

void BodyShape::PrefetchForTransformUpdate() const {
  PrefetchForWriting(&m_CollisionObject.getWorldTransform(), sizeof(btTransform));
  // This range spans the members from m_Body through m_LocalOrientation and so depends on their
  // declaration order.
  PrefetchForWriting(&m_Body, &m_LocalOrientation + 1);
}

void BodyShape::UpdateWorldTransform() {
  // A body at (1, 0, 0) turned 90 degrees about z puts local (2, 0, 0) at (1, 2, 0).
  m_WorldPosition = m_Body->m_Position + Mat3Transform(m_Body->m_Rotation, m_LocalPosition);
  m_WorldOrientation = QuatMultiply(m_Body->m_Orientation, m_LocalOrientation);
  QuatToMatrix(m_WorldOrientation, m_WorldRotation);
  for (int j = 0; j < 3; ++j) m_Axes[j] = Mat3Column(m_WorldRotation, j);
  const float* r = m_WorldRotation;
  // Written in place, because cached pair handles refer to this very transform.
  btTransform& transform = m_CollisionObject.getWorldTransform();
  transform.getBasis().setValue(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
  transform.setOrigin(btVector3(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z));
}
