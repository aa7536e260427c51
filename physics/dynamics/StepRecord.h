#pragma once

#include <vector>

#include "physics/dynamics/Vec3.h"

class ConstraintSolver;
class ContactConstraint;
class Island;

// One contact point as the solver took it in.
struct ContactRecord {
  Vec3 point;
  Vec3 normal;  // unit, from body2 towards body1: the way body1 is pushed
  float depth;  // how far the shapes overlap there; negative while they are still apart
  int body1Id;
  int body2Id;
  bool persistent;
};

// The record of one contact constraint as it stands.
ContactRecord MakeContactRecord(const ContactConstraint& contact);

// One island as the solver took it in.
struct IslandRecord {
  std::vector<int> bodyIds;  // the movable members; immovable bodies join no island
  bool asleep = false;       // left unsolved because all its bodies rest
  int passes = 0;            // Gauss-Seidel passes its solve ran; 0 when asleep
};

// What the last step's solve worked on that the step does not keep. Most contacts of a step are
// transient: released as soon as their island is solved, and with them the island memberships
// they made, so those are copied just before the solve (persistent contacts stay in their
// islands and are read there). The world keeps a record only while someone inspects it.
class StepRecord {
 public:
  void CaptureBeforeSolve(const ConstraintSolver& solver);
  // Reads what the solve decided about each captured island.
  void CaptureAfterSolve(const ConstraintSolver& solver);

  // The transient contacts of the last step.
  const std::vector<ContactRecord>& GetTransientContacts() const { return m_Contacts; }
  const std::vector<IslandRecord>& GetIslands() const { return m_Islands; }
  // Index into GetIslands of the island a body was solved in, or -1.
  int GetIslandOf(int bodyId) const;
  // Steps recorded since the record was made.
  int GetStepCount() const { return m_StepCount; }

 private:
  void CaptureIsland(const Island& island);

  std::vector<ContactRecord> m_Contacts;
  // Records are reused from step to step, so that their member lists keep their storage.
  std::vector<IslandRecord> m_Islands;
  int m_IslandCount = 0;
  // The islands behind m_Islands, in the solver's order, only compared with the solver's list
  // after the solve, never followed: the solve may delete some.
  std::vector<const Island*> m_Captured;
  // By body id (ids are handed out in order from 0): the island index, or -1.
  std::vector<int> m_IslandOfBody;
  int m_StepCount = 0;
};
