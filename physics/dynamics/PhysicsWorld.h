#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "physics/collision/ContactInfo.h"
#include "physics/collision/GeometryFactory.h"
#include "physics/collision/PairAlgorithmCache.h"
#include "physics/dynamics/BodyList.h"
#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/ConstraintSolver.h"
#include "physics/dynamics/Hinge2Joint.h"
#include "physics/dynamics/HingeJoint.h"
#include "physics/dynamics/PairShapeTable.h"
#include "physics/dynamics/PartnerLists.h"
#include "physics/dynamics/Profiler.h"
#include "physics/dynamics/RigidBody.h"
#include "physics/dynamics/SolverOrder.h"
#include "physics/dynamics/SphereGrid.h"
#include "physics/dynamics/StaticBoxSieve.h"
#include "physics/dynamics/StepRecord.h"
#include "physics/dynamics/WorkerThreads.h"

// Optional veto of contacts between two shapes: false suppresses the contact.
using CollisionFilter = bool (*)(BodyShape* a, BodyShape* b);

// Root of the physics library: owns the bodies with their shapes, the geometries made through
// its factory, the constraint solver and a profiler. Step advances everything by one fixed step.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // With sleeping off no body falls asleep and every pair is tested every step.
  void SetSleepingEnabled(bool enabled) { m_SleepingEnabled = enabled; }
  bool IsSleepingEnabled() const { return m_SleepingEnabled; }
  // Also refreshes the gravity force of every movable body.
  void SetGravity(float x, float y, float z);
  // Counts of 1 or less are ignored.
  void SetSolverIterations(int iterations);

  // While enabled, each step keeps a copy of what its solve worked on (contacts, islands, passes)
  // for inspection; disabled, a step does no such work.
  void EnableStepRecord();
  void DisableStepRecord() { m_StepRecord.reset(); }
  // Null while disabled.
  const StepRecord* GetStepRecord() const { return m_StepRecord.get(); }

  // Threads the step may use (1, the default, runs it on the calling thread). No result depends
  // on the count: every step ends in the same state to the bit on any number of threads.
  void SetWorkerThreads(int count) { m_Workers.SetCount(count); }
  int GetWorkerThreads() const { return m_Workers.GetCount(); }
  const WorkerThreads& GetWorkers() const { return m_Workers; }
  // The order of the sweeps over a large island's rows; sequential by default (see SolverOrder).
  void SetSolverOrder(SolverOrder order) { m_SolverOrder = order; }
  SolverOrder GetSolverOrder() const { return m_SolverOrder; }

  void Step(float dt);
  // Advances to the millisecond clock value nowMs in at most maxSteps steps of at most maxStep
  // seconds; time beyond that is dropped.
  void Update(std::uint32_t nowMs, float maxStep, int maxSteps);
  std::uint32_t GetLastUpdateMs() const { return m_LastUpdateMs; }

  // Turns one contact test result into contact and friction constraints; persistent ones stay
  // until the pair is tested again.
  void AddContact(ContactInfo* info, float dt, bool persistent);

  // Pair search: the sleeping-aware variant and the plain one. Both visit the pairs in the
  // order of a loop over every body pair, from the last body of the vector to the first, but
  // a spatial grid spares them the pairs that cannot touch.
  void CollidePairsSleeping(float dt);
  void CollidePairsAll(float dt);
  // Drops the persistent contacts between two bodies before they are tested again.
  void RemovePairContacts(RigidBody* p, RigidBody* q);

  // What the collision library keeps between steps for the pairs of this world's shapes.
  PairAlgorithmCache& GetPairCache() { return m_PairCache; }

  Profiler m_Profiler;
  BodyList m_Bodies;
  ConstraintSolver m_Solver;
  GeometryFactory m_Geometries;
  CollisionFilter m_CollisionFilter = nullptr;

 private:
  // A contact test's outcome found on a worker, kept until it is added in search order.
  struct FoundContact {
    const PairShapeTable::Entry* first;
    const PairShapeTable::Entry* second;
    bool persistent;
    bool libraryTest;  // left for the merge, where the pair records may be used
    ContactInfo info;  // the test's result otherwise
  };
  class KeptContacts;

  // Runs the table's test for one shape pair and hands the outcome to the sink, which passes a
  // result on to AddContact at once or keeps it for later.
  template <typename Sink>
  void TestShapePair(const PairShapeTable::Entry& first, const PairShapeTable::Entry& second,
                     bool persistent, Sink& sink);
  // Tests the shapes of a pair of bodies of the sleeping-aware loop, given by their indices.
  template <typename Sink>
  void TestBodyPair(int p, int q, Sink& sink);
  // Runs testBodies(first, end, sink) over runs of the body vector on the workers, and adds the
  // contacts found in the order of one run over all bodies from the last to the first.
  template <typename TestBodies>
  void TestPairsInParts(float dt, TestBodies testBodies);
  // Integrates the bodies from end - 1 down to first; sleepChange(body, change) is told what
  // each did to its sleep.
  template <typename SleepChanges>
  void IntegrateBodies(int first, int end, float dt, SleepChanges sleepChange);
  void IntegrateAll(float dt);
  // RemovePairContacts for every pair the sleeping-aware loop tests this step.
  void RemoveRetestedPairContacts();
  // Builds the grid, the sieve and the shape table and files every body's partners: the bodies
  // near body p that stand before below(p) in the body vector (none when that is 0), that
  // accepts(p, q) and that the sieve keeps.
  template <typename Below, typename Accepts>
  void FindPartners(bool (*isUnbounded)(const RigidBody*), Below below, Accepts accepts);

  bool m_SleepingEnabled = true;
  std::uint32_t m_LastUpdateMs = 0;
  ContactInfo m_ContactInfo{};  // reused for every shape pair of a step
  SphereGrid m_PairGrid;
  StaticBoxSieve m_StaticBoxes;  // grounds and walls, to pass over the bodies far from them
  PairShapeTable m_PairShapes;   // what the pair search reads of every body's shapes
  PartnerLists m_PartnerLists;   // the partners of every body found by the pair search
  std::unique_ptr<StepRecord> m_StepRecord;
  PairAlgorithmCache m_PairCache;
  WorkerThreads m_Workers;
  SolverOrder m_SolverOrder = SolverOrder::Sequential;
  std::vector<std::vector<FoundContact>> m_FoundContacts;  // per part of the pair search
  std::vector<int> m_PartEnds;                             // the parts' runs of bodies
  // Per part of the integration: the bodies whose sleep changed, in integration order.
  std::vector<std::vector<std::pair<RigidBody*, RigidBody::SleepChange>>> m_SleepChanges;
};
