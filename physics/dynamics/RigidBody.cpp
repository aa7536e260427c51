/*
 * Keeps a rigid body's mass, inertia and bounding sphere in step with its shapes, and carries the
 * body through time steps with sleep handling. Adding a shape recomputes everything from the whole
 * shape list: total mass, then the mass centre, then the inertia about that centre, then its
 * inverse. Advance turns the summed forces into velocities and the velocities into a new pose,
 * from which the world inverse inertia and the shape transforms are refreshed. It reports a change
 * of sleep instead of acting on it, because the body list and the island are shared between
 * bodies; ApplySleepChange passes the change on afterwards.
 */
#include "physics/dynamics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "physics/collision/BoxGeometry.h"
#include "physics/collision/CylinderGeometry.h"
#include "physics/collision/GeometryFactory.h"
#include "physics/collision/SphereGeometry.h"
#include "physics/dynamics/BodyList.h"
#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/Island.h"
#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// Largest move per axis in one step that still counts as rest. It is a distance, not a speed, so
// the matching speed depends on the step: with dt = 0.01 it is 0.1 per axis.
constexpr float kQuietDisplacement = 0.001f;

bool AllFinite(const float m[9]) {
  for (int i = 0; i < 9; ++i) {
    if (!std::isfinite(m[i])) return false;
  }
  return true;
}

// The tensor of one shape about its own centre, in the body frame; zero when the geometry has
// none (a triangle mesh) or the shape has no mass.
void ShapeTensorInBodyFrame(const BodyShape& shape, float out[9]) {
  Mat3Zero(out);
  if (shape.m_Mass == 0.0f) return;
  float inverseLocal[9];
  Mat3Zero(inverseLocal);
  shape.m_Geometry->GetInverseInertia(shape.m_Mass, inverseLocal);
  // Leaves the zero tensor in place, since a zero matrix has no inverse.
  if (Mat3IsZero(inverseLocal)) return;
  float inverseBody[9];
  Mat3RotateTensor(shape.m_LocalRotation, inverseLocal, inverseBody);
  Mat3Inverse(inverseBody, out);
  // Copies the upper triangle over the lower one, so that rounding in the inversion cannot leave
  // the tensor asymmetric.
  out[3] = out[1];
  out[6] = out[2];
  out[7] = out[5];
}

// Parallel-axis term of a point mass m at offset d from the mass centre.
void AddParallelAxisTerm(float m, const Vec3& d, float tensor[9]) {
  // For m = 2 and d = (0, 3, 0) this adds 18 about x and z and nothing about y, as the offset lies
  // along the y axis.
  tensor[0] += m * (d.y * d.y + d.z * d.z);
  tensor[4] += m * (d.x * d.x + d.z * d.z);
  tensor[8] += m * (d.x * d.x + d.y * d.y);
  tensor[1] -= m * d.x * d.y;
  tensor[3] -= m * d.x * d.y;
  tensor[2] -= m * d.x * d.z;
  tensor[6] -= m * d.x * d.z;
  tensor[5] -= m * d.y * d.z;
  tensor[7] -= m * d.y * d.z;
}

}  // namespace

RigidBody::RigidBody(BodyList* owner, int id) : m_Owner(owner), m_Id(id) {
  Mat3Identity(m_Rotation);
}

RigidBody::~RigidBody() {
  for (BodyShape* shape : m_Shapes) delete shape;
}

void RigidBody::GetPosition(float& x, float& y, float& z) const {
  m_Position.Get(x, y, z);
}

void RigidBody::SetPosition(float x, float y, float z) {
  m_Position = Vec3(x, y, z);
  UpdateShapeTransforms();
}

void RigidBody::Rotate(float ax, float ay, float az, float angle) {
  m_Orientation = QuatNormalise(QuatMultiply(m_Orientation, QuatFromAxisAngle(ax, ay, az, angle)));
  QuatToMatrix(m_Orientation, m_Rotation);
  // Has to follow QuatToMatrix, because it reads m_Rotation.
  UpdateWorldInertia();
  UpdateShapeTransforms();
}

void RigidBody::GetLinearVelocity(float& x, float& y, float& z) const {
  m_LinearVelocity.Get(x, y, z);
}

void RigidBody::GetAngularVelocity(float& x, float& y, float& z) const {
  m_AngularVelocity.Get(x, y, z);
}

void RigidBody::SetLinearVelocity(float x, float y, float z) {
  m_LinearVelocity = Vec3(x, y, z);
}

void RigidBody::SetAngularVelocity(float x, float y, float z) {
  m_AngularVelocity = Vec3(x, y, z);
}

void RigidBody::AddForce(float x, float y, float z) {
  m_Force += Vec3(x, y, z);
  if (!IsImmovable()) Wake();
}

BodyShape* RigidBody::AddGeometry(Geometry* geometry, float mass) {
  auto* shape = new BodyShape(this, geometry, mass);
  m_Shapes.push_back(shape);
  UpdateMassProperties();
  return shape;
}

BodyShape* RigidBody::AddBox(float mass, float sizeX, float sizeY, float sizeZ) {
  return AddGeometry(m_Owner->GetWorld()->m_Geometries.CreateBox(sizeX, sizeY, sizeZ), mass);
}

BodyShape* RigidBody::AddSphere(float mass, float radius) {
  return AddGeometry(m_Owner->GetWorld()->m_Geometries.CreateSphere(radius), mass);
}

BodyShape* RigidBody::AddCylinder(float mass, float radius, float height) {
  return AddGeometry(m_Owner->GetWorld()->m_Geometries.CreateCylinder(radius, height), mass);
}

// Sets only the mass, its inverse and the sleep state; the gravity force and the inertia are
// brought up to date by UpdateMassProperties.
void RigidBody::SetMass(float mass) {
  if (mass == -1.0f) {
    m_Mass = -1.0f;
    m_InvMass = 0.0f;
    m_SleepCounter = kAsleep;
    m_Owner->SetAwake(this, false);
    return;
  }
  m_Mass = mass;
  // Shapes whose masses sum to zero make a body without mass: it is never integrated.
  m_InvMass = (mass == 0.0f) ? 0.0f : 1.0f / mass;
  // Comes after m_Mass is assigned, as Wake ignores an immovable body. A body that was immovable
  // until now still has its counter at kAsleep, so this also puts it back among the awake ones.
  Wake();
}

void RigidBody::Wake() {
  if (IsImmovable()) return;
  // The list and the island are told only on the change from asleep to awake; for a body already
  // awake just the count of quiet steps restarts.
  if (m_SleepCounter == kAsleep) {
    m_Owner->SetAwake(this, true);
    if (m_Island != nullptr) m_Island->m_Asleep = false;
  }
  m_SleepCounter = 0;
}

void RigidBody::UpdateMassProperties() {
  if (m_Shapes.empty()) {
    SetMass(-1.0f);
    m_BoundRadius = m_BoundRadiusSq = 0.0f;
    return;
  }
  Vec3 weightedPositions;
  float total = 0.0f;
  for (auto it = m_Shapes.rbegin(); it != m_Shapes.rend(); ++it) {
    const BodyShape* shape = *it;
    if (shape->m_Mass == -1.0f) {
      // One immovable shape pins the whole body. Its inertia stays as it was, but nothing may
      // turn it: an inverse inertia left by earlier movable shapes would let joints rotate it.
      SetMass(-1.0f);
      Mat3Zero(m_InvInertia);
      UpdateWorldInertia();
      UpdateBoundingSphere();
      return;
    }
    weightedPositions += shape->m_Mass * shape->m_LocalPosition;
    total += shape->m_Mass;
  }
  SetMass(total);
  // Masses 1 and 3 at x = 0 and x = 4 give 12 * 0.25 = 3. With no mass the inverse is 0 and the
  // centre falls on the body's origin. SumShapeInertia reads this centre, so it must run
  // afterwards.
  m_MassCentre = weightedPositions * m_InvMass;
  SumShapeInertia();
  m_GravityForce = m_Owner->GetGravity() * m_Mass;
  Mat3Inverse(m_Inertia, m_InvInertia);
  // A body without mass, or one whose shapes give no inertia, does not turn.
  if (m_InvMass == 0.0f || !AllFinite(m_InvInertia)) Mat3Zero(m_InvInertia);
  UpdateWorldInertia();
  UpdateBoundingSphere();
}

void RigidBody::SumShapeInertia() {
  Mat3Zero(m_Inertia);
  for (auto it = m_Shapes.rbegin(); it != m_Shapes.rend(); ++it) {
    const BodyShape& shape = **it;
    float tensor[9];
    ShapeTensorInBodyFrame(shape, tensor);
    // Continuing with masses 1 and 3 around a centre at x = 3, the offsets are -3 and 1, which
    // adds 9 + 3 = 12 about y and about z.
    AddParallelAxisTerm(shape.m_Mass, shape.m_LocalPosition - m_MassCentre, tensor);
    for (int i = 0; i < 9; ++i) m_Inertia[i] += tensor[i];
  }
}

void RigidBody::UpdateBoundingSphere() {
  m_BoundRadius = 0.0f;
  for (const BodyShape* shape : m_Shapes) {
    // The sphere is centred on the body's origin, not on the mass centre: a shape at (3, 4, 0)
    // with bounding radius 2 reaches 5 + 2 = 7.
    const float reach =
        std::sqrt(LengthSq(shape->m_LocalPosition)) + shape->m_Geometry->GetBoundingRadius();
    m_BoundRadius = std::max(m_BoundRadius, reach);
  }
  m_BoundRadiusSq = m_BoundRadius * m_BoundRadius;
}

void RigidBody::UpdateWorldInertia() {
  // Must be repeated after each change to m_Rotation or m_InvInertia, or torques would act through
  // an outdated tensor.
  Mat3RotateTensor(m_Rotation, m_InvInertia, m_InvInertiaWorld);
}

void RigidBody::UpdateShapeTransforms() {
  for (BodyShape* shape : m_Shapes) shape->UpdateWorldTransform();
}

void RigidBody::PrefetchShapesForIntegration() const {
  for (const BodyShape* shape : m_Shapes) shape->PrefetchForTransformUpdate();
}

void RigidBody::ApplySleepChange(SleepChange change) {
  if (change == SleepChange::kNone) return;
  const bool woke = change == SleepChange::kWoke;
  m_Owner->SetAwake(this, woke);
  if (woke && m_Island != nullptr) m_Island->m_Asleep = false;
}

RigidBody::SleepChange RigidBody::Advance(float dt) {
  if (m_InvMass == 0.0f) return SleepChange::kNone;
  // A sleeping body is skipped only while its island sleeps too. In an awake island it is still
  // integrated, so that forces can move it enough for SleepTest to wake it.
  if (m_SleepCounter == kAsleep && m_Island != nullptr && m_Island->m_Asleep) {
    return SleepChange::kNone;
  }

  const Vec3 force = m_GravityForce + m_Force + m_ExtraForce;
  const Vec3 torque = m_Torque + m_ExtraTorque;
  m_LinearVelocity += force * (m_InvMass * dt);
  // Uses the velocity just updated: from rest, under an acceleration of -10 with dt = 0.1, the
  // velocity becomes -1 and the body moves -0.1 in this same step.
  const Vec3 displacement = m_LinearVelocity * dt;
  m_AngularVelocity += Mat3Transform(m_InvInertiaWorld, torque) * dt;

  const Vec3& w = m_AngularVelocity;
  const Quat& q = m_Orientation;
  const float h = 0.5f * dt;
  // Half of dt times the quaternion product of (0, w) and q, with w in world axes. For the
  // identity orientation, w = (0, 0, 2) and dt = 0.1, only z changes, by 0.1, half of the 0.2
  // radians turned.
  const Quat dq{-h * (w.x * q.x + w.y * q.y + w.z * q.z), h * (w.x * q.w + w.y * q.z - w.z * q.y),
                h * (w.y * q.w + w.z * q.x - w.x * q.z), h * (w.z * q.w + w.x * q.y - w.y * q.x)};

  // Runs once displacement and dq are fixed, so the step that puts a body to sleep still applies
  // its last small move; the cleared velocities count from the next step.
  const SleepChange change = SleepTest(displacement, dq);

  m_Position += displacement;
  m_Orientation = QuatNormalise({q.w + dq.w, q.x + dq.x, q.y + dq.y, q.z + dq.z});
  QuatToMatrix(m_Orientation, m_Rotation);
  UpdateWorldInertia();
  // Only these two sums last a single step; gravity and the extra force and torque stay for the
  // next one.
  m_Force = Vec3();
  m_Torque = Vec3();
  UpdateShapeTransforms();
  return change;
}

RigidBody::SleepChange RigidBody::SleepTest(const Vec3& displacement, const Quat& dq) {
  if (!m_Owner->GetWorld()->IsSleepingEnabled()) return SleepChange::kNone;
  const bool moving = std::fabs(displacement.x) > kQuietDisplacement ||
                      std::fabs(displacement.y) > kQuietDisplacement ||
                      std::fabs(displacement.z) > kQuietDisplacement;
  if (moving) {
    // As Wake, with the list and the island left to ApplySleepChange.
    const bool wasAsleep = m_SleepCounter == kAsleep;
    m_SleepCounter = 0;
    m_RestAngle = 0.0f;
    return wasAsleep ? SleepChange::kWoke : SleepChange::kNone;
  }
  SleepChange change = SleepChange::kNone;
  // Quiet steps must follow one another, as a moving step resets the counter: the tenth in a row
  // takes it from 9 to kAsleep.
  if (m_SleepCounter < kAsleep) {
    ++m_SleepCounter;
    m_RestAngle += 2.0f * std::acos(std::clamp(dq.w, -1.0f, 1.0f));
    if (m_SleepCounter == kAsleep) {
      change = SleepChange::kFellAsleep;
      m_AngularVelocity = Vec3();
      m_RestAngle = 0.0f;
    }
  }
  // Also reached by a body that was already asleep, so that small pushes in an awake island do not
  // build up into speed from step to step.
  if (m_SleepCounter == kAsleep) {
    m_LinearVelocity = Vec3();
    m_AngularVelocity = Vec3();
    m_Force = Vec3();
    m_Torque = Vec3();
  }
  return change;
}
