#pragma once

#include <unordered_map>
#include <vector>

#include "physics/dynamics/Vec3.h"

class ConstraintSolver;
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

// One island as the solver took it in.
struct IslandRecord {
  std::vector<int> bodyIds;  // the movable members; immovable bodies join no island
  int contacts = 0;
  int joints = 0;
  bool asleep = false;  // left unsolved because all its bodies rest
  int passes = 0;       // Gauss-Seidel passes its solve ran; 0 when asleep
};

// What the last step's solve worked on. Most contacts of a step are released as soon as their
// island is solved, and with them the island memberships they made, so they are copied just
// before the solve; the world keeps a record only while someone inspects it.
class StepRecord {
 public:
  void CaptureBeforeSolve(const ConstraintSolver& solver);
  // Reads what the solve decided about each captured island.
  void CaptureAfterSolve(const ConstraintSolver& solver);

  const std::vector<ContactRecord>& GetContacts() const { return m_Contacts; }
  const std::vector<IslandRecord>& GetIslands() const { return m_Islands; }
  int GetJointCount() const { return m_JointCount; }
  // Index into GetIslands of the island a body was solved in, or -1.
  int GetIslandOf(int bodyId) const;
  // Steps recorded since the record was made.
  int GetStepCount() const { return m_StepCount; }

 private:
  void CaptureIsland(const Island& island);

  std::vector<ContactRecord> m_Contacts;
  std::vector<IslandRecord> m_Islands;
  // The islands behind m_Islands, only compared with the solver's list after the solve, never
  // followed: the solve may delete some.
  std::vector<const Island*> m_Captured;
  std::unordered_map<int, int> m_IslandOfBody;
  int m_JointCount = 0;
  int m_StepCount = 0;
};
