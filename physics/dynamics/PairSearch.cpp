#include <algorithm>
#include <functional>

#include "physics/collision/BoxSlabs.h"
#include "physics/collision/CollisionTable.h"
#include "physics/collision/Geometry.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kPersistentCounter = 9;  // both bodies this close to sleep: contacts are kept

bool SpheresApart(const SphereGrid::Member& p, const SphereGrid::Member& q) {
  const float reach = q.radius + p.radius;
  return LengthSq(q.position - p.position) > reach * reach;
}

// The library-driven tests keep per-pair state that the plain loop refreshes every step, and
// their geometries' radii need not bound them, so such bodies meet every body there.
bool UsesLibraryTests(const RigidBody* body) {
  for (const BodyShape* shape : body->m_Shapes) {
    const GeometryKind kind = shape->m_Geometry->GetKind();
    if (kind != GeometryKind::Plane && kind != GeometryKind::Box && kind != GeometryKind::Sphere) {
      return true;
    }
  }
  return false;
}

bool IsStaticBox(const BodyShape* shape, GeometryKind kind) {
  return kind == GeometryKind::Box && shape->m_Body->IsImmovable();
}

// Grounds and walls are paired with every body, and most bodies are far from most of them;
// their box and sphere tests would fail on a face axis, which a slab test sees sooner.
bool ApartFromStaticBox(const BodyShape* first, GeometryKind firstKind, const BodyShape* second,
                        GeometryKind secondKind) {
  if (IsStaticBox(first, firstKind) && SlabTestCovers(secondKind)) {
    return OutsideBoxSlabs(first, second);
  }
  if (IsStaticBox(second, secondKind) && SlabTestCovers(firstKind)) {
    return OutsideBoxSlabs(second, first);
  }
  return false;
}

// The loops visit partners from the last body of the vector to the first.
void SortDescending(std::vector<int>& indices) {
  std::sort(indices.begin(), indices.end(), std::greater<int>());
}

// A body's near partners lie anywhere in memory, and each test follows body, shape list, shape
// and geometry one after another. Fetching those stages a partner or two ahead lets the
// partners' cache misses overlap instead of following one another: the body when the partner
// is found, its last shape (tested first) two partners ahead and that shape's geometry one ahead.
void PrefetchBody(const RigidBody* body) {
  __builtin_prefetch(&body->m_SleepCounter);
  __builtin_prefetch(&body->m_Shapes);
  // Read when the pair makes contacts: the contact's lever arm and the body's island.
  __builtin_prefetch(&body->m_Position);
  __builtin_prefetch(&body->m_Island);
}

void PrefetchLastShape(const RigidBody* body) {
  if (body->m_Shapes.empty()) return;
  const BodyShape* shape = body->m_Shapes.back();
  __builtin_prefetch(&shape->m_Body);
  __builtin_prefetch(&shape->m_WorldRotation);
  __builtin_prefetch(&shape->m_Geometry);
}

void PrefetchLastGeometry(const RigidBody* body) {
  if (!body->m_Shapes.empty()) __builtin_prefetch(body->m_Shapes.back()->m_Geometry);
}

}  // namespace

void PhysicsWorld::TestShapePair(BodyShape* first, BodyShape* second, float dt, bool persistent) {
  m_ContactInfo.perPointNormals = 0;
  const GeometryKind firstKind = first->m_Geometry->GetKind();
  const GeometryKind secondKind = second->m_Geometry->GetKind();
  if (ApartFromStaticBox(first, firstKind, second, secondKind)) return;
  const CollisionTest test = FindCollisionTest(firstKind, secondKind);
  if (test(&m_ContactInfo, first, second)) AddContact(&m_ContactInfo, dt, persistent);
}

void PhysicsWorld::TestBodyPair(RigidBody* p, RigidBody* q, float dt) {
  const bool persistent =
      p->m_SleepCounter >= kPersistentCounter && q->m_SleepCounter >= kPersistentCounter;
  for (auto sp = p->m_Shapes.rbegin(); sp != p->m_Shapes.rend(); ++sp) {
    for (auto sq = q->m_Shapes.rbegin(); sq != q->m_Shapes.rend(); ++sq) {
      TestShapePair(*sq, *sp, dt, persistent);
    }
  }
}

void PhysicsWorld::RemoveRetestedPairContacts() {
  // Every pair except two sleeping bodies is tested this step, overlapping or not, and loses
  // its persistent contacts first; the order of these removals does not matter, as each only
  // marks constraints dead for the islands' next solve.
  for (RigidBody* p : m_Bodies.GetBodies()) {
    auto& partners = p->m_PartnerContacts;
    for (auto entry = partners.begin(); entry != partners.end();) {
      RigidBody* q = entry->first;
      if (p->IsAsleep() && q->IsAsleep()) {
        ++entry;
        continue;
      }
      const std::vector<Constraint*>& contacts = entry->second;
      for (auto k = contacts.rbegin(); k != contacts.rend(); ++k) m_Solver.KillConstraint(*k);
      q->m_PartnerContacts.erase(p);
      entry = partners.erase(entry);
    }
  }
}

void PhysicsWorld::CollidePairsSleeping(float dt) {
  const std::vector<RigidBody*>& bodies = m_Bodies.GetBodies();
  const int n = static_cast<int>(bodies.size());
  // When most bodies sleep the outer loop runs over the awake ones only, pairing each with all.
  const bool manySleeping = m_Bodies.GetSleepingCount() > m_Bodies.GetAwakeCount();
  RemoveRetestedPairContacts();
  m_PairGrid.Build(bodies, nullptr);
  m_StaticBoxes.Build(bodies, m_PairGrid);
  for (int i = n - 1; i >= 0; --i) {
    const SphereGrid::Member& p = m_PairGrid.MemberOf(i);
    if (manySleeping && p.asleep) continue;
    m_Partners.clear();
    m_StaticBoxes.BeginBody(bodies[i]);
    // Two awake bodies are paired once, from the later one; two sleeping ones not at all.
    auto offer = [&](const SphereGrid::Member& q) {
      const bool visited = manySleeping ? (q.asleep || q.index < i) : !(p.asleep && q.asleep);
      if (visited && !SpheresApart(p, q) && !m_StaticBoxes.Separates(p, q)) {
        m_Partners.push_back(q.index);
        PrefetchBody(bodies[q.index]);
      }
    };
    m_PairGrid.ForEachNear(i, manySleeping ? n : i, offer);
    SortDescending(m_Partners);
    const std::size_t count = m_Partners.size();
    if (count > 0) PrefetchLastShape(bodies[m_Partners[0]]);
    if (count > 1) PrefetchLastShape(bodies[m_Partners[1]]);
    for (std::size_t k = 0; k < count; ++k) {
      if (k + 2 < count) PrefetchLastShape(bodies[m_Partners[k + 2]]);
      if (k + 1 < count) PrefetchLastGeometry(bodies[m_Partners[k + 1]]);
      TestBodyPair(bodies[i], bodies[m_Partners[k]], dt);
    }
  }
}

void PhysicsWorld::CollidePairsAll(float dt) {
  const std::vector<RigidBody*>& bodies = m_Bodies.GetBodies();
  const int n = static_cast<int>(bodies.size());
  m_PairGrid.Build(bodies, UsesLibraryTests);
  m_StaticBoxes.Build(bodies, m_PairGrid);
  for (int i = n - 1; i >= 0; --i) {
    const SphereGrid::Member& p = m_PairGrid.MemberOf(i);
    m_Partners.clear();
    m_StaticBoxes.BeginBody(bodies[i]);
    // Sphere, box and plane tests fail on their own for shapes whose spheres are apart, so only
    // pairs that could touch need to reach them.
    auto offer = [&](const SphereGrid::Member& q) {
      if ((p.unbounded || q.unbounded || SphereGrid::MayTouch(p, q)) &&
          !m_StaticBoxes.Separates(p, q)) {
        m_Partners.push_back(q.index);
      }
    };
    m_PairGrid.ForEachNear(i, i, offer);
    SortDescending(m_Partners);
    RigidBody* body = bodies[i];
    for (int j : m_Partners) {
      RigidBody* q = bodies[j];
      for (auto sq = q->m_Shapes.rbegin(); sq != q->m_Shapes.rend(); ++sq) {
        for (auto sp = body->m_Shapes.rbegin(); sp != body->m_Shapes.rend(); ++sp) {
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
