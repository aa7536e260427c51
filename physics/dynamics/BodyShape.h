#pragma once

#include <btBulletCollisionCommon.h>

#include "physics/dynamics/Quaternion.h"
#include "physics/dynamics/Vec3.h"

class Geometry;
class RigidBody;

// One geometry placed on a body, with its own mass and contact materials. The embedded collision
// object carries the library shape and the shape's world transform for the library-driven tests.
class BodyShape {
 public:
  static constexpr float kDefaultRestitution = 0.4f;
  static constexpr float kDefaultFrictionLimit = 200.0f;

  // Made by RigidBody::AddGeometry; mass -1 marks an immovable shape.
  BodyShape(RigidBody* body, Geometry* geometry, float mass);

  BodyShape(const BodyShape&) = delete;
  BodyShape& operator=(const BodyShape&) = delete;

  void SetRestitution(float restitution) { m_Restitution = restitution; }
  void SetFrictionLimit(float limit) { m_FrictionLimit = limit; }

  void SetLocalPosition(float x, float y, float z);
  void GetLocalPosition(float& x, float& y, float& z) const;
  void GetWorldPosition(float& x, float& y, float& z) const;
  const float* GetWorldRotation() const { return m_WorldRotation; }
  const float* GetLocalRotation() const { return m_LocalRotation; }
  RigidBody* GetBody() const { return m_Body; }
  Geometry* GetGeometry() const { return m_Geometry; }

  // Turns the shape on its body by angle radians about an axis of the shape's own frame.
  void Rotate(float ax, float ay, float az, float angle);

  // Derives the world placement from the body's placement and the local one.
  void UpdateWorldTransform();
  // Fetches, for writing, the lines UpdateWorldTransform reads and writes: the library object's
  // transform and the placements from m_Body to m_LocalOrientation.
  void PrefetchForTransformUpdate() const;

  btCollisionObject m_CollisionObject;
  RigidBody* m_Body;
  BodyShape* m_Parent = nullptr;
  Vec3 m_Axes[3];  // the shape's local x, y, z axes in world coordinates
  Vec3 m_WorldPosition;
  Vec3 m_LocalPosition;
  float m_WorldRotation[9];
  float m_LocalRotation[9];
  Quat m_WorldOrientation;
  Quat m_LocalOrientation;
  float m_Mass;
  float m_InvMass;
  float m_Restitution = kDefaultRestitution;
  float m_FrictionLimit = kDefaultFrictionLimit;
  Geometry* m_Geometry;
};
