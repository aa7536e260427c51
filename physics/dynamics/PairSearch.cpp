#include "physics/collision/CollisionTable.h"
#include "physics/collision/Geometry.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kPersistentCounter = 9;  // both bodies this close to sleep: contacts are kept

bool SpheresApart(const RigidBody* p, const RigidBody* q) {
  const float reach = q->m_BoundRadius + p->m_BoundRadius;
  return LengthSq(q->m_Position - p->m_Position) > reach * reach;
}

}  // namespace

void PhysicsWorld::TestShapePair(BodyShape* first, BodyShape* second, float dt, bool persistent) {
  m_ContactInfo.perPointNormals = 0;
  const CollisionTest test =
      FindCollisionTest(first->m_Geometry->GetKind(), second->m_Geometry->GetKind());
  if (test(&m_ContactInfo, first, second)) AddContact(&m_ContactInfo, dt, persistent);
}

void PhysicsWorld::TestBodyPair(RigidBody* p, RigidBody* q, float dt) {
  RemovePairContacts(p, q);
  if (SpheresApart(p, q)) return;
  const bool persistent =
      p->m_SleepCounter >= kPersistentCounter && q->m_SleepCounter >= kPersistentCounter;
  for (auto sp = p->m_Shapes.rbegin(); sp != p->m_Shapes.rend(); ++sp) {
    for (auto sq = q->m_Shapes.rbegin(); sq != q->m_Shapes.rend(); ++sq) {
      TestShapePair(*sq, *sp, dt, persistent);
    }
  }
}

void PhysicsWorld::CollidePairsSleeping(float dt) {
  const std::vector<RigidBody*>& bodies = m_Bodies.GetBodies();
  const int n = static_cast<int>(bodies.size());
  // When most bodies sleep the outer loop runs over the awake ones only, pairing each with all.
  const bool manySleeping = m_Bodies.GetSleepingCount() > m_Bodies.GetAwakeCount();
  for (int i = n - 1; i >= 0; --i) {
    RigidBody* p = bodies[i];
    if (manySleeping && p->IsAsleep()) continue;
    for (int j = (manySleeping ? n : i) - 1; j >= 0; --j) {
      RigidBody* q = bodies[j];
      if (manySleeping) {
        if (j == i) continue;
        // Two awake bodies meet twice in this loop; test them once.
        if (!p->IsAsleep() && !q->IsAsleep() && j > i) continue;
      } else if (p->IsAsleep() && q->IsAsleep()) {
        continue;
      }
      TestBodyPair(p, q, dt);
    }
  }
}

void PhysicsWorld::CollidePairsAll(float dt) {
  const std::vector<RigidBody*>& bodies = m_Bodies.GetBodies();
  const int n = static_cast<int>(bodies.size());
  for (int i = n - 1; i >= 0; --i) {
    RigidBody* p = bodies[i];
    for (int j = i - 1; j >= 0; --j) {
      RigidBody* q = bodies[j];
      for (auto sq = q->m_Shapes.rbegin(); sq != q->m_Shapes.rend(); ++sq) {
        for (auto sp = p->m_Shapes.rbegin(); sp != p->m_Shapes.rend(); ++sp) {
          TestShapePair(*sq, *sp, dt, false);
        }
      }
    }
  }
}

void PhysicsWorld::RemovePairContacts(RigidBody* p, RigidBody* q) {
  auto found = p->m_PartnerContacts.find(q);
  if (found == p->m_PartnerContacts.end()) return;
  const std::vector<Constraint*>& contacts = found->second;
  for (auto k = contacts.rbegin(); k != contacts.rend(); ++k) m_Solver.KillConstraint(*k);
  p->m_PartnerContacts.erase(found);
  q->m_PartnerContacts.erase(p);
}
