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
  // The pairs of the bodies from end - 1 down to first.
  PairsAhead(const PartnerLists& partners, int first, int end, int distance, Fetch fetch)
      : m_PartnerLists(partners), m_First(first), m_Body(end), m_Fetch(fetch) {
    for (int k = 0; k < distance; ++k) FetchNext();
  }

  void FetchNext() {
    while (m_Partner == m_End) {
      if (--m_Body < m_First) return;
      m_Partner = m_PartnerLists.Begin(m_Body);
      m_End = m_PartnerLists.End(m_Body);
      if (m_Partner != m_End) m_Fetch(m_Body);
    }
    m_Fetch(*m_Partner++);
  }

 private:
  const PartnerLists& m_PartnerLists;
  int m_First;
  int m_Body;
  const int* m_Partner = nullptr;
  const int* m_End = nullptr;
  Fetch m_Fetch;
};

// How many pairs ahead of its test a pair's entries and bodies are fetched, and its shapes'
// records.
constexpr int kEntriesAhead = 4;
constexpr int kRecordsAhead = 2;

// Bodies fewer than this are searched in one part: the handing out would cost more than it saves.
constexpr int kBodiesPerPart = 64;

// A contact test's outcome passed straight on to AddContact, as the search finds it.
class DirectContacts {
 public:
  DirectContacts(PhysicsWorld& world, ContactInfo& info, float dt)
      : m_World(world), m_Info(info), m_Dt(dt) {}

  void Test(CollisionTest test, const PairShapeTable::Entry& first,
            const PairShapeTable::Entry& second, bool persistent) {
    m_Info.perPointNormals = 0;
    if (test(&m_Info, first.placed, second.placed)) m_World.AddContact(&m_Info, m_Dt, persistent);
  }

 private:
  PhysicsWorld& m_World;
  ContactInfo& m_Info;
  float m_Dt;
};

}  // namespace

// One part of the bodies searched on a worker: its outcomes kept in search order, to be added
// once every part is done, in the order of the parts. A test of the collision library reads and
// writes the world's pair records, so it is left for then, in its place.
class PhysicsWorld::KeptContacts {
 public:
  explicit KeptContacts(std::vector<FoundContact>& found) : m_Found(found) {}

  void Test(CollisionTest test, const PairShapeTable::Entry& first,
            const PairShapeTable::Entry& second, bool persistent) {
    if (test == GenericTest) {
      m_Found.push_back(FoundContact{&first, &second, persistent, true, {}});
      return;
    }
    m_Info.perPointNormals = 0;
    if (test(&m_Info, first.placed, second.placed)) {
      m_Found.push_back(FoundContact{&first, &second, persistent, false, m_Info});
    }
  }

 private:
  std::vector<FoundContact>& m_Found;
  ContactInfo m_Info{};
};

template <typename Sink>
void PhysicsWorld::TestShapePair(const PairShapeTable::Entry& first,
                                 const PairShapeTable::Entry& second, bool persistent, Sink& sink) {
  if (ApartFromStaticBox(first, second)) return;
  sink.Test(FindCollisionTest(first.placed.kind, second.placed.kind), first, second, persistent);
}

template <typename Sink>
void PhysicsWorld::TestBodyPair(int p, int q, Sink& sink) {
  const bool persistent = m_PairShapes.IsNearSleep(p) && m_PairShapes.IsNearSleep(q);
  for (auto sp = m_PairShapes.ShapesBegin(p); sp != m_PairShapes.ShapesEnd(p); ++sp) {
    for (auto sq = m_PairShapes.ShapesBegin(q); sq != m_PairShapes.ShapesEnd(q); ++sq) {
      TestShapePair(*sq, *sp, persistent, sink);
    }
  }
}

template <typename TestBodies>
void PhysicsWorld::TestPairsInParts(float dt, TestBodies testBodies) {
  const int n = static_cast<int>(m_Bodies.GetBodies().size());
  const int parts = m_Workers.PartsFor(n, kBodiesPerPart);
  DirectContacts direct(*this, m_ContactInfo, dt);
  if (parts == 1) {
    testBodies(0, n, direct);
    return;
  }
  // The parts cut the bodies into runs of about equal numbers of partners; part 0 holds the
  // last bodies, which the search meets first.
  std::vector<int>& ends = m_PartEnds;
  ends.assign(parts + 1, 0);
  ends[0] = n;
  long long total = 0;
  for (int i = 0; i < n; ++i) total += m_PartnerLists.End(i) - m_PartnerLists.Begin(i);
  long long seen = 0;
  int part = 1;
  for (int i = n - 1; i > 0 && part < parts; --i) {
    seen += m_PartnerLists.End(i) - m_PartnerLists.Begin(i);
    if (seen * parts >= total * part) ends[part++] = i;
  }
  while (part <= parts) ends[part++] = 0;
  if (m_FoundContacts.size() < static_cast<std::size_t>(parts)) m_FoundContacts.resize(parts);
  auto searchPart = [&](int p, int) {
    std::vector<FoundContact>& found = m_FoundContacts[p];
    found.clear();
    KeptContacts kept(found);
    testBodies(ends[p + 1], ends[p], kept);
  };
  m_Workers.Run(parts, searchPart);
  for (int p = 0; p < parts; ++p) {
    for (FoundContact& contact : m_FoundContacts[p]) {
      if (contact.libraryTest) {
        direct.Test(GenericTest, *contact.first, *contact.second, contact.persistent);
      } else {
        AddContact(&contact.info, dt, contact.persistent);
      }
    }
  }
}

void PhysicsWorld::RemoveRetestedPairContacts() {
  // Every pair except two sleeping bodies is tested this step, overlapping or not, and loses
  // its persistent contacts first; such a pair holds an awake body, which holds the pair's
  // entry as well as its partner does. The order of these removals does not matter, as each
  // only marks constraints dead for the islands' next solve, so when most bodies sleep only the
  // awake ones are visited.
  auto removeRetested = [this](RigidBody* p) {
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
  };
  if (m_Bodies.GetSleepingCount() > m_Bodies.GetAwakeCount()) {
    for (RigidBody* p : m_Bodies.GetAwake()) removeRetested(p);
  } else {
    for (RigidBody* p : m_Bodies.GetBodies()) removeRetested(p);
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
    m_PairGrid.ForEachNearRun(
        p.index, end, [&](const SphereGrid::Member* first, const SphereGrid::Member* last) {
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
  // Two sleeping bodies are never paired: with every body asleep there is nothing to search.
  if (m_Bodies.GetAwakeCount() == 0) return;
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
  TestPairsInParts(dt, [&](int first, int end, auto& sink) {
    PairsAhead entries(m_PartnerLists, first, end, kEntriesAhead,
                       [&](int body) { PrefetchBodyAndShapes(bodies[body], m_PairShapes, body); });
    PairsAhead records(m_PartnerLists, first, end, kRecordsAhead,
                       [&](int body) { PrefetchShapeRecords(m_PairShapes, body); });
    for (int i = end - 1; i >= first; --i) {
      for (const int* j = m_PartnerLists.Begin(i); j != m_PartnerLists.End(i); ++j) {
        entries.FetchNext();
        records.FetchNext();
        TestBodyPair(i, *j, sink);
      }
    }
  });
}

void PhysicsWorld::CollidePairsAll(float dt) {
  auto below = [](const SphereGrid::Member& p) { return p.index; };
  // Sphere, box and plane tests fail on their own for shapes whose spheres are apart, so only
  // pairs that could touch need to reach them.
  auto accepts = [](const SphereGrid::Member& p, const SphereGrid::Member& q) {
    return p.unbounded | q.unbounded | SphereGrid::MayTouch(p, q);
  };
  FindPartners(UsesLibraryTests, below, accepts);
  TestPairsInParts(dt, [&](int first, int end, auto& sink) {
    for (int i = end - 1; i >= first; --i) {
      for (const int* j = m_PartnerLists.Begin(i); j != m_PartnerLists.End(i); ++j) {
        for (auto sq = m_PairShapes.ShapesBegin(*j); sq != m_PairShapes.ShapesEnd(*j); ++sq) {
          for (auto sp = m_PairShapes.ShapesBegin(i); sp != m_PairShapes.ShapesEnd(i); ++sp) {
            TestShapePair(*sq, *sp, false, sink);
          }
        }
      }
    }
  });
}

void PhysicsWorld::RemovePairContacts(RigidBody* p, RigidBody* q) {
  auto found = p->m_PartnerContacts.find(q);
  if (found == p->m_PartnerContacts.end()) return;
  const std::vector<Constraint*>& contacts = found->second;
  for (auto k = contacts.rbegin(); k != contacts.rend(); ++k) m_Solver.KillConstraint(*k);
  p->m_PartnerContacts.erase(found);
  q->m_PartnerContacts.erase(p);
}
