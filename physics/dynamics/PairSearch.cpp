#include "physics/collision/BoxSlabs.h"
#include "physics/collision/CollisionTable.h"
#include "physics/collision/Geometry.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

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

bool IsStaticBox(const PairShapeTable::Entry& shape) {
  return shape.placed.kind == GeometryKind::Box && shape.onImmovableBody;
}

// Grounds and walls are paired with every body, and most bodies are far from most of them;
// their box and sphere tests would fail on a face axis, which a slab test sees sooner.
bool ApartFromStaticBox(const PairShapeTable::Entry& first, const PairShapeTable::Entry& second) {
  if (IsStaticBox(first) && SlabTestCovers(second.placed.kind)) {
    return OutsideBoxSlabs(first.placed, second.placed);
  }
  if (IsStaticBox(second) && SlabTestCovers(first.placed.kind)) {
    return OutsideBoxSlabs(second.placed, first.placed);
  }
  return false;
}

// A body's near partners lie anywhere in memory. Fetching what their tests read before they are
// tested lets the partners' cache misses overlap instead of following one another: the shapes'
// entries for the tests, and the body for the contacts' lever arms and island.
void PrefetchBodyAndShapes(const RigidBody* body, const PairShapeTable& table, int index) {
  __builtin_prefetch(&body->m_Position);
  __builtin_prefetch(&body->m_Island);
  for (auto shape = table.ShapesBegin(index); shape != table.ShapesEnd(index); ++shape) {
    const char* entry = reinterpret_cast<const char*>(shape);
    __builtin_prefetch(entry);
    __builtin_prefetch(entry + sizeof(*shape) - 1);
  }
}

// The shapes' own records, which a contact reads once a test has found points: their bodies,
// inverse masses and materials. Fetched with the entries, four pairs ahead, they were still
// missed when the contacts read them; two pairs ahead they are not.
void PrefetchShapeRecords(const PairShapeTable& table, int index) {
  for (auto record = table.RecordsBegin(index); record != table.RecordsEnd(index); ++record) {
    __builtin_prefetch(&(*record)->m_Body);
    __builtin_prefetch(&(*record)->m_InvMass);
  }
}

// Walks the pairs a given number of tests ahead of the test loop, in the same order: bodies from
// the last to the first and each body's partners in turn, passing over the many bodies without
// partners of their own, and calls fetch(body) for each partner and each body starting its
// partners, so that a pair's lines arrive by the time it is tested.
template <typename Fetch>
class PairsAhead {
 public:
  PairsAhead(const PartnerLists& partners, int bodyCount, int distance, Fetch fetch)
      : m_PartnerLists(partners), m_Body(bodyCount), m_Fetch(fetch) {
    for (int k = 0; k < distance; ++k) FetchNext();
  }

  void FetchNext() {
    while (m_Partner == m_End) {
      if (--m_Body < 0) return;
      m_Partner = m_PartnerLists.Begin(m_Body);
      m_End = m_PartnerLists.End(m_Body);
      if (m_Partner != m_End) m_Fetch(m_Body);
    }
    m_Fetch(*m_Partner++);
  }

 private:
  const PartnerLists& m_PartnerLists;
  int m_Body;
  const int* m_Partner = nullptr;
  const int* m_End = nullptr;
  Fetch m_Fetch;
};

// How many pairs ahead of its test a pair's entries and bodies are fetched, and its shapes'
// records.
constexpr int kEntriesAhead = 4;
constexpr int kRecordsAhead = 2;

}  // namespace

void PhysicsWorld::TestShapePair(const PairShapeTable::Entry& first,
                                 const PairShapeTable::Entry& second, float dt, bool persistent) {
  m_ContactInfo.perPointNormals = 0;
  if (ApartFromStaticBox(first, second)) return;
  const CollisionTest test = FindCollisionTest(first.placed.kind, second.placed.kind);
  if (test(&m_ContactInfo, first.placed, second.placed)) {
    AddContact(&m_ContactInfo, dt, persistent);
  }
}

void PhysicsWorld::TestBodyPair(int p, int q, float dt) {
  const bool persistent = m_PairShapes.IsNearSleep(p) && m_PairShapes.IsNearSleep(q);
  for (auto sp = m_PairShapes.ShapesBegin(p); sp != m_PairShapes.ShapesEnd(p); ++sp) {
    for (auto sq = m_PairShapes.ShapesBegin(q); sq != m_PairShapes.ShapesEnd(q); ++sq) {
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

template <typename Below, typename Accepts>
void PhysicsWorld::FindPartners(bool (*isUnbounded)(const RigidBody*), Below below,
                                Accepts accepts) {
  const std::vector<RigidBody*>& bodies = m_Bodies.GetBodies();
  m_PairGrid.Build(bodies, isUnbounded);
  m_StaticBoxes.Build(bodies, m_PairGrid);
  m_PairShapes.Build(bodies);
  m_PartnerLists.Reset(static_cast<int>(bodies.size()));
  // Bodies of one cell share their neighbours, so finding partners cell after cell reads the
  // grid in a few forward streams instead of jumping to each body's cell in turn.
  m_PairGrid.ForEachMemberCellByCell([&](const SphereGrid::Member& p) {
    const int end = below(p);
    if (end == 0) return;
    const bool boxesAndSpheresOnly = m_PairShapes.HasBoxesAndSpheresOnly(p.index);
    m_PartnerLists.BeginBody(p.index);
    m_PairGrid.ForEachNearRun(p.index, end, [&](const SphereGrid::Member* first,
                                                 const SphereGrid::Member* last) {
      int* partner = m_PartnerLists.Reserve(static_cast<int>(last - first));
      for (const SphereGrid::Member* q = first; q != last; ++q) {
        // Which members pass is hard to foresee, so the filter is worked out without branches;
        // only grounds and walls, outside the grid's cells, may be left to the sieve.
        bool keep = (q->index < end) & (q->index != p.index) & accepts(p, *q);
        if (q->outside && keep) keep = !m_StaticBoxes.Separates(p, *q, boxesAndSpheresOnly);
        *partner = q->index;
        partner += keep;
      }
      m_PartnerLists.Keep(partner);
    });
    m_PartnerLists.EndBody();
  });
}

void PhysicsWorld::CollidePairsSleeping(float dt) {
  const std::vector<RigidBody*>& bodies = m_Bodies.GetBodies();
  const int n = static_cast<int>(bodies.size());
  // When most bodies sleep the outer loop runs over the awake ones only, pairing each with all.
  const bool manySleeping = m_Bodies.GetSleepingCount() > m_Bodies.GetAwakeCount();
  RemoveRetestedPairContacts();
  auto below = [manySleeping, n](const SphereGrid::Member& p) {
    if (manySleeping) return p.asleep ? 0 : n;
    return p.index;
  };
  // Two awake bodies are paired once, from the later one; two sleeping ones not at all.
  // Written with & and | so that the search need not branch on the outcome.
  auto accepts = [manySleeping](const SphereGrid::Member& p, const SphereGrid::Member& q) {
    const bool visited = manySleeping ? (q.asleep | (q.index < p.index)) : !(p.asleep & q.asleep);
    return visited & !SpheresApart(p, q);
  };
  FindPartners(nullptr, below, accepts);
  PairsAhead entries(m_PartnerLists, n, kEntriesAhead, [&](int body) {
    PrefetchBodyAndShapes(bodies[body], m_PairShapes, body);
  });
  PairsAhead records(m_PartnerLists, n, kRecordsAhead,
                     [&](int body) { PrefetchShapeRecords(m_PairShapes, body); });
  for (int i = n - 1; i >= 0; --i) {
    for (const int* j = m_PartnerLists.Begin(i); j != m_PartnerLists.End(i); ++j) {
      entries.FetchNext();
      records.FetchNext();
      TestBodyPair(i, *j, dt);
    }
  }
}

void PhysicsWorld::CollidePairsAll(float dt) {
  const int n = static_cast<int>(m_Bodies.GetBodies().size());
  auto below = [](const SphereGrid::Member& p) { return p.index; };
  // Sphere, box and plane tests fail on their own for shapes whose spheres are apart, so only
  // pairs that could touch need to reach them.
  auto accepts = [](const SphereGrid::Member& p, const SphereGrid::Member& q) {
    return p.unbounded | q.unbounded | SphereGrid::MayTouch(p, q);
  };
  FindPartners(UsesLibraryTests, below, accepts);
  for (int i = n - 1; i >= 0; --i) {
    for (const int* j = m_PartnerLists.Begin(i); j != m_PartnerLists.End(i); ++j) {
      for (auto sq = m_PairShapes.ShapesBegin(*j); sq != m_PairShapes.ShapesEnd(*j); ++sq) {
        for (auto sp = m_PairShapes.ShapesBegin(i); sp != m_PairShapes.ShapesEnd(i); ++sp) {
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
