#pragma once

#include <list>
#include <vector>

#include "physics/dynamics/BodyCounts.h"
#include "physics/dynamics/ConstraintList.h"
#include "physics/dynamics/TransientList.h"

class Constraint;
class RigidBody;
struct SolverScratch;
class WorkerThreads;

// A group of bodies connected by constraints, solved together. Joints and persistent contacts
// sit in the persistent list; contacts of one step in the transient list.
class Island {
 public:
  Island() = default;
  // Deletes every constraint still held.
  ~Island();

  Island(const Island&) = delete;
  Island& operator=(const Island&) = delete;

  void AddConstraint(Constraint* k);
  // Takes over every constraint and body of other, which is left empty.
  void Merge(Island& other);
  // Deletes the constraints that have the body at either end, waking their other bodies.
  void RemoveBody(RigidBody* body);
  // Unlinks and deletes the persistent constraints marked dead.
  void DropDeadConstraints();
  void Solve(int iterations, float dt, SolverScratch& scratch);
  // Solve in two halves: the rows, which touch nothing outside the island but its movable
  // bodies, so that islands can be solved side by side (false when the island was skipped);
  // then, one island after another, the release of its contacts of the step.
  // With team, the sweeps take the rows in the coloured order, each group's rows spread over
  // the team's threads.
  bool SolveRows(int iterations, float dt, SolverScratch& scratch,
                 const WorkerThreads* team = nullptr);
  void FinishSolve();
  // Deletes every constraint still held and forgets every body, ready to serve as a new island.
  void Reset();

  int m_Rows = 0;
  ConstraintList m_Persistent;
  TransientList m_Transient;
  bool m_Asleep = false;
  float m_LastDt = 0.0f;
  bool m_HasDead = false;
  BodyCounts m_BodyCount;
  std::list<Island*>::iterator m_ListPosition;  // place in the solver's island list
  int m_LastPassCount = 0;                      // Gauss-Seidel passes run by the last solve
  int m_FixedSlot = 0;  // the velocity slot every immovable body of the island shares

 private:
  // Counts k's bodies and rows as the island's.
  void Hold(Constraint* k);
  void ReleaseBody(RigidBody* body);
  // Takes k out of the island's counts and deletes it (no list holds it any more).
  void Discard(Constraint* k);
  // Right-hand sides and slots of the bodies; finds whether the whole island sleeps.
  void PrepareBodies(float dt, std::vector<RigidBody*>& slotBodies);
  // Builds J and the right-hand side of k; false when its J is kept from the last step.
  bool PrepareConstraint(Constraint& k, float dt, bool dtUnchanged);
  // Builds the rows of every constraint, warm starts the velocity slots and packs the rows.
  void PackRows(float dt, SolverScratch& scratch);
  void Iterate(int iterations, SolverScratch& scratch);
  void IterateColoured(int iterations, SolverScratch& scratch, const WorkerThreads& team);
  void ApplyForces(const SolverScratch& scratch);
  void ReleaseTransients();
};
