#pragma once

#include <cstdint>
#include <memory>

#include "physics/collision/ContactInfo.h"
#include "physics/collision/GeometryFactory.h"
#include "physics/dynamics/BodyList.h"
#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/ConstraintSolver.h"
#include "physics/dynamics/Hinge2Joint.h"
#include "physics/dynamics/HingeJoint.h"
#include "physics/dynamics/PairShapeTable.h"
#include "physics/dynamics/PartnerLists.h"
#include "physics/dynamics/Profiler.h"
#include "physics/dynamics/RigidBody.h"
#include "physics/dynamics/SphereGrid.h"
#include "physics/dynamics/StaticBoxSieve.h"
#include "physics/dynamics/StepRecord.h"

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

  Profiler m_Profiler;
  BodyList m_Bodies;
  ConstraintSolver m_Solver;
  GeometryFactory m_Geometries;
  CollisionFilter m_CollisionFilter = nullptr;

 private:
  // Runs the table's test for one shape pair and passes a result on to AddContact.
  void TestShapePair(const PairShapeTable::Entry& first, const PairShapeTable::Entry& second,
                     float dt, bool persistent);
  // Tests the shapes of a pair of bodies of the sleeping-aware loop, given by their indices.
  void TestBodyPair(int p, int q, float dt);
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
};
