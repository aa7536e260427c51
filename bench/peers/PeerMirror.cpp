/*
 * Carries a workload's world over to a peer engine and back, with each body addressed by its
 * position in the world's list. Sync configures the peer once, passes on velocities and forces set
 * since the last write-back, and then adds new bodies. After the peer has stepped, CopyBack
 * overwrites the movable bodies and records the velocities it wrote, which the next Sync compares
 * against to find the workload's own changes. The engine name is shared by the whole program and
 * has to be chosen before a mirror is created.
 */
#include "bench/peers/PeerMirror.h"

#include <cstdio>
#include <cstring>

#include "physics/collision/BoxGeometry.h"
#include "physics/collision/SphereGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

std::string& EngineName() {
  static std::string name = "pellix";
  return name;
}

void Store(const Vec3& v, float out[3]) {
  v.Get(out[0], out[1], out[2]);
}

// The comparison is exact on purpose of the caller: a velocity nobody touched still equals its
// stored copy, so even a tiny difference counts as a change.
bool SameVector(const Vec3& v, const float w[3]) {
  return v.x == w[0] && v.y == w[1] && v.z == w[2];
}

// The peer's description of a body: one box or sphere, or false for anything else.
bool DescribeBody(const RigidBody& body, PeerBodyDescription& description) {
  // The description has no room for several shapes or for an offset, so the body must have one
  // shape centred on its origin.
  if (body.m_Shapes.size() != 1) return false;
  const BodyShape& shape = *body.m_Shapes[0];
  const GeometryKind kind = shape.GetGeometry()->GetKind();
  if (LengthSq(shape.m_LocalPosition) != 0.0f) return false;
  if (kind == GeometryKind::Box) {
    description.kind = PeerBodyDescription::Kind::kBox;
    const float* half = static_cast<const BoxGeometry*>(shape.GetGeometry())->GetHalfExtents();
    // The geometry stores half extents and the description full side lengths: 0.5 becomes 1.
    for (int i = 0; i < 3; ++i) description.size[i] = 2.0f * half[i];
  } else if (kind == GeometryKind::Sphere) {
    description.kind = PeerBodyDescription::Kind::kSphere;
    description.size[0] = static_cast<const SphereGeometry*>(shape.GetGeometry())->GetRadius();
  } else {
    return false;
  }
  description.mass = body.m_Mass;
  Store(body.m_Position, description.position);
  const Quat& q = body.m_Orientation;
  // Copied through an array that fixes the w, x, y, z order of the description, whatever the
  // layout of Quat.
  const float orientation[4] = {q.w, q.x, q.y, q.z};
  std::memcpy(description.orientation, orientation, sizeof orientation);
  Store(body.m_LinearVelocity, description.linearVelocity);
  Store(body.m_AngularVelocity, description.angularVelocity);
  description.restitution = shape.m_Restitution;
  return true;
}

}  // namespace

bool PeerMirror::Sync(PhysicsWorld& world) {
  // The settings are read at the first Sync only, so later changes to gravity, iterations or
  // sleeping do not reach the peer. This comes before any body is added because the peers use the
  // sleeping setting when they create bodies.
  if (!m_Configured) {
    PeerWorldSettings settings{};
    Store(world.m_Bodies.GetGravity(), settings.gravity);
    settings.iterations = world.m_Solver.GetIterations();
    settings.sleeping = world.IsSleepingEnabled();
    m_Engine->Configure(settings);
    m_Configured = true;
  }
  // Handles the bodies the peer already has; new ones bring their velocities along in their
  // description.
  PassVelocitiesAndForces(world);
  return AddNewBodies(world);
}

bool PeerMirror::AddNewBodies(PhysicsWorld& world) {
  const auto& bodies = world.m_Bodies.GetBodies();
  // Bodies are matched by index alone, so after a removal the remaining ones could no longer be
  // paired with the peer's.
  if (bodies.size() < m_Written.size()) {
    std::fprintf(stderr, "pellix-bench: the peer engines cannot follow destroyed bodies\n");
    return false;
  }
  // The length of m_Written is also the number of bodies the peer holds, so the new ones start
  // there. With 3 mirrored and 5 in the world, indices 3 and 4 are added.
  for (size_t i = m_Written.size(); i < bodies.size(); ++i) {
    PeerBodyDescription description;
    if (!DescribeBody(*bodies[i], description)) {
      std::fprintf(stderr, "pellix-bench: the peer engines take one box or sphere a body\n");
      return false;
    }
    m_Engine->AddBody(description);
    // The starting velocities count as already passed on; otherwise the next Sync could take them
    // for a change.
    Written written{};
    Store(bodies[i]->m_LinearVelocity, written.linear);
    Store(bodies[i]->m_AngularVelocity, written.angular);
    m_Written.push_back(written);
  }
  return true;
}

void PeerMirror::PassVelocitiesAndForces(PhysicsWorld& world) {
  const auto& bodies = world.m_Bodies.GetBodies();
  // The second bound is needed because this runs before AddNewBodies checks for a list that has
  // become shorter.
  for (size_t i = 0; i < m_Written.size() && i < bodies.size(); ++i) {
    RigidBody& body = *bodies[i];
    // Only real changes are sent, because SetVelocities also wakes the body; sending every
    // velocity at each step would keep resting bodies awake.
    if (!SameVector(body.m_LinearVelocity, m_Written[i].linear) ||
        !SameVector(body.m_AngularVelocity, m_Written[i].angular)) {
      float linear[3], angular[3];
      Store(body.m_LinearVelocity, linear);
      Store(body.m_AngularVelocity, angular);
      m_Engine->SetVelocities(static_cast<int>(i), linear, angular);
    }
    if (LengthSq(body.m_Force) != 0.0f || LengthSq(body.m_Torque) != 0.0f) {
      float force[3], torque[3];
      Store(body.m_Force, force);
      Store(body.m_Torque, torque);
      m_Engine->ApplyForce(static_cast<int>(i), force, torque);
      // The peer uses a force for one step only. Without clearing it here, the same force would be
      // sent again at the next Sync.
      body.m_Force = Vec3();
      body.m_Torque = Vec3();
    }
  }
}

void PeerMirror::CopyBack(PhysicsWorld& world) {
  const auto& bodies = world.m_Bodies.GetBodies();
  for (size_t i = 0; i < m_Written.size(); ++i) {
    RigidBody& body = *bodies[i];
    // Immovable bodies keep the pose and velocities the workload gave them.
    if (body.IsImmovable()) continue;
    const PeerBodyState state = m_Engine->GetState(static_cast<int>(i));
    body.m_Position = Vec3(state.position[0], state.position[1], state.position[2]);
    body.m_Orientation = Quat{state.orientation[0], state.orientation[1], state.orientation[2],
                              state.orientation[3]};
    body.m_LinearVelocity =
        Vec3(state.linearVelocity[0], state.linearVelocity[1], state.linearVelocity[2]);
    body.m_AngularVelocity =
        Vec3(state.angularVelocity[0], state.angularVelocity[1], state.angularVelocity[2]);
    // The peer reports only awake or asleep, so an awake body's counter restarts at 0 after every
    // step.
    body.m_SleepCounter = state.asleep ? RigidBody::kAsleep : 0;
    // The new baseline for the next Sync. It has to be taken after the body's velocities are
    // overwritten, or the peer's own motion would look like a change made by the workload.
    Store(body.m_LinearVelocity, m_Written[i].linear);
    Store(body.m_AngularVelocity, m_Written[i].angular);
  }
}

bool SelectEngine(const std::string& name) {
  // An unknown name leaves the earlier choice in place.
  if (name != "pellix" && name != "bullet" && name != "ode") return false;
  EngineName() = name;
  return true;
}

const std::string& SelectedEngine() {
  return EngineName();
}

std::unique_ptr<PeerMirror> CreateSelectedPeerMirror() {
  if (EngineName() == "bullet") return std::make_unique<PeerMirror>(CreateBulletEngine());
  if (EngineName() == "ode") return std::make_unique<PeerMirror>(CreateOdeEngine());
  return nullptr;
}
