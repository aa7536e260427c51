/*
 * Turns one narrow-phase result into solver constraints: a contact constraint for each usable
 * point, and a friction constraint unless the point forbids it. Pairs that cannot move or that the
 * filter refuses are dropped first. The info record doubles as scratch space, as normals and
 * tangents are written back into it.
 */
#include <cmath>

#include "physics/dynamics/PhysicsWorld.h"
#include "physics/dynamics/PlaneSpace.h"

namespace {

Vec3 ToVec3(const float v[3]) {
  return {v[0], v[1], v[2]};
}

void Store(const Vec3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// Registers a persistent constraint with both bodies so the pair can drop it when retested.
void RememberPartners(RigidBody* a, RigidBody* b, Constraint* k) {
  // Entered on both sides, so that destroying either body can erase its key from the other's map.
  a->m_PartnerContacts[b].push_back(k);
  b->m_PartnerContacts[a].push_back(k);
}

}  // namespace

void PhysicsWorld::AddContact(ContactInfo* info, float, bool persistent) {
  BodyShape* shapeA = info->shapeA;
  BodyShape* shapeB = info->shapeB;
  // Two shapes of zero inverse mass cannot be pushed apart.
  if (shapeA->m_InvMass == 0.0f && shapeB->m_InvMass == 0.0f) return;
  if (m_CollisionFilter != nullptr) {
    // The filter is asked about parents where they exist, while the constraints still use the
    // shapes themselves.
    BodyShape* a = shapeA->m_Parent != nullptr ? shapeA->m_Parent : shapeA;
    BodyShape* b = shapeB->m_Parent != nullptr ? shapeB->m_Parent : shapeB;
    if (!m_CollisionFilter(a, b)) return;
  }
  m_Profiler.Mark("AddContact");
  RigidBody* bodyA = shapeA->m_Body;
  RigidBody* bodyB = shapeB->m_Body;
  const bool transient = !persistent;
  for (int j = 0; j < info->pointCount; ++j) {
    const Vec3 point = ToVec3(info->points[j]);
    // Skips only this point; the remaining ones are still handled.
    if (!IsFinite(point)) continue;
    if (info->perPointNormals) {
      for (int c = 0; c < 3; ++c) info->normal[c] = info->normals[j][c];
    }
    const Vec3 normal = ToVec3(info->normal);
    // A degenerate test result must not reach the bodies as a non-finite force.
    if (!IsFinite(normal) || !std::isfinite(info->distances[j])) continue;
    Constraint* contact = m_Solver.CreateContactConstraint(shapeA, shapeB, point, normal,
                                                           info->distances[j], transient);
    if (persistent) RememberPartners(bodyA, bodyB, contact);
    if (info->noFriction[j] != 0) continue;
    // tangentsGiven stays 0, so the tangents are derived again for the next point, whose normal
    // may differ.
    if (info->tangentsGiven == 0) {
      Vec3 t1, t2;
      PlaneSpace(normal, t1, t2);
      Store(t1, info->tangent1);
      Store(t2, info->tangent2);
    }
    Constraint* friction = m_Solver.CreateFrictionConstraint(
        shapeA, shapeB, ToVec3(info->tangent1), ToVec3(info->tangent2), point, transient);
    if (persistent) RememberPartners(bodyA, bodyB, friction);
  }
  m_Profiler.Mark("AddContact");
}
