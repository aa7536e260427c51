#pragma once

#include <map>
#include <vector>

#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PrefetchForWriting.h"
#include "physics/dynamics/Quaternion.h"
#include "physics/dynamics/Vec3.h"

class BodyList;
class BodyShape;
class Constraint;
class Geometry;
class Island;

// A rigid body of the world. Mass -1 marks an immovable body; a body without shapes has mass 0
// and neither moves nor collides.
class alignas(64) RigidBody {
 public:
  static constexpr int kAsleep = 10;  // sleepCounter value of a sleeping body

  RigidBody(BodyList* owner, int id);
  // Frees the body's shapes.
  ~RigidBody();

  RigidBody(const RigidBody&) = delete;
  RigidBody& operator=(const RigidBody&) = delete;

  void GetPosition(float& x, float& y, float& z) const;
  // Moves the body without waking it.
  void SetPosition(float x, float y, float z);
  // Row-major 3x3 world rotation.
  const float* GetRotation() const { return m_Rotation; }
  // Turns the body by angle radians about an axis of the body's own frame, without waking it.
  void Rotate(float ax, float ay, float az, float angle);

  void GetLinearVelocity(float& x, float& y, float& z) const;
  void GetAngularVelocity(float& x, float& y, float& z) const;
  void SetLinearVelocity(float x, float y, float z);
  void SetAngularVelocity(float x, float y, float z);
  // Acts during the next integration only; wakes a movable body.
  void AddForce(float x, float y, float z);

  void SetUserData(void* data) { m_UserData = data; }
  void* GetUserData() const { return m_UserData; }

  BodyShape* AddGeometry(Geometry* geometry, float mass);
  // Full side lengths.
  BodyShape* AddBox(float mass, float sizeX, float sizeY, float sizeZ);
  BodyShape* AddSphere(float mass, float radius);
  // The cylinder's axis is the shape's local y axis.
  BodyShape* AddCylinder(float mass, float radius, float height);

  void SetMass(float mass);
  void Wake();
  bool IsAsleep() const { return m_SleepCounter == kAsleep; }
  bool IsImmovable() const { return m_Mass == -1.0f; }

  // Recomputes mass, mass centre, inertia and bounding sphere from the shapes.
  void UpdateMassProperties();
  void Integrate(float dt) { ApplySleepChange(Advance(dt)); }

  // What an integration did to the body's sleep, which the body list's sets must follow.
  enum class SleepChange { kNone, kFellAsleep, kWoke };
  // The integration of the body alone, touching neither the body list nor the island, so that
  // bodies can be integrated side by side; ApplySleepChange then does the rest.
  SleepChange Advance(float dt);
  void ApplySleepChange(SleepChange change);
  // The right-hand-side velocities of the solver for the step h = 1/dt (see m_RhsLinear).
  void ComputeRhs(float h, Vec3& linear, Vec3& angular) const {
    linear = m_LinearVelocity * h + (m_GravityForce + m_Force + m_ExtraForce) * m_InvMass;
    angular = Mat3Transform(m_InvInertiaWorld, m_Torque + m_ExtraTorque) + m_AngularVelocity * h;
  }
  // Fetches every cache line of the body for writing, ahead of its integration, which reads
  // and writes nearly all of them.
  void PrefetchForIntegration() const { PrefetchForWriting(this, sizeof(RigidBody)); }
  // The next two stages of fetching ahead of the integration, each once the stage before has
  // brought in what it reads: the list of the shapes, then the shapes' placements.
  void PrefetchShapeList() const { __builtin_prefetch(m_Shapes.data()); }
  void PrefetchShapesForIntegration() const;

  // The fields read for every contact a body takes part in (finding contacts, making them,
  // building and packing their rows) come first and fill the body's first two cache lines, so
  // that a body in many contacts costs two lines rather than five; its force sums follow.
  float m_Mass = 0.0f;
  float m_InvMass = 0.0f;
  int m_SolverIndex = 0;
  int m_SleepCounter = 0;
  Island* m_Island = nullptr;
  Vec3 m_LinearVelocity;
  Vec3 m_AngularVelocity;
  Vec3 m_Position;
  float m_BoundRadius = 0.0f;
  Vec3 m_RhsLinear;
  Vec3 m_RhsAngular;
  float m_InvInertiaWorld[9] = {};
  float m_BoundRadiusSq = 0.0f;
  Vec3 m_Force;
  Vec3 m_Torque;
  Vec3 m_GravityForce;
  Vec3 m_ExtraForce;
  Vec3 m_ExtraTorque;
  float m_Rotation[9];
  Quat m_Orientation;
  float m_Inertia[9] = {};
  float m_InvInertia[9] = {};
  Vec3 m_MassCentre;
  void* m_UserData = nullptr;
  BodyList* m_Owner;
  int m_Id;
  float m_RestAngle = 0.0f;
  std::map<RigidBody*, std::vector<Constraint*>> m_PartnerContacts;
  std::vector<BodyShape*> m_Shapes;

 private:
  SleepChange SleepTest(const Vec3& displacement, const Quat& dq);
  // Body-frame inertia tensor of the shapes about the mass centre.
  void SumShapeInertia();
  void UpdateBoundingSphere();
  void UpdateWorldInertia();
  void UpdateShapeTransforms();
};
