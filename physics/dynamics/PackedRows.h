#pragma once

#include <vector>

class Constraint;
class RigidBody;

// The rows of one island laid out one after the other for the Gauss-Seidel sweeps, so that a
// sweep walks one array instead of following the constraint lists into each constraint's own
// storage. A row keeps everything its update reads: both Jacobian halves, both columns of B, the
// right-hand side, Ad, the limits and the two velocity slots. The arithmetic is the same as on
// the constraints themselves, in the same order, so the results are the same to the bit.
class PackedRows {
 public:
  void Clear();
  // Appends the rows of k as one block, warm starting the velocity slots with each row's last
  // force (in row order) and finding its Ad; rows with Ad 0 are left out, as a sweep would not
  // change them. With rowsBuilt (J built this step) B is found from the bodies straight into the
  // rows, and kept in a persistent constraint for the steps that keep its rows; otherwise B is
  // the constraint's.
  void Add(Constraint& k, bool rowsBuilt, float* velocities);
  // Ends the transient constraints: the backward sweep runs over them, and then over the
  // persistent ones, each part from its last block to its first.
  void EndTransient() { m_TransientBlocks = static_cast<int>(m_BlockStart.size()) - 1; }

  // Both sweeps return the largest |delta| of the pass so far.
  float SweepForward(float* velocities, float maxDelta);
  float SweepBackward(float* velocities, float maxDelta);

  // The coloured order: groups the runs of rows between the same two slots so that no two runs
  // of a group share a movable body's slot, each run in the first group whose runs leave both
  // its slots alone, in row order within a group; a run that finds none of kColours groups free
  // goes to a last group, swept by one thread in row order.
  static constexpr int kColours = 64;
  void BuildGroups(int slots);
  int GetGroupCount() const { return static_cast<int>(m_GroupStart.size()) - 1; }
  // The last group, of the rows that found no free group, when there is one.
  bool IsSharedGroup(int group) const { return group == m_SharedGroup; }
  // Sweeps part of the runs of one group (the part-th of parts equal parts): the runs of a group
  // touch separate slots, so the parts may be swept at the same time, in any order. Returns the
  // largest |delta| so far.
  float SweepGroup(int group, int part, int parts, float* velocities, float maxDelta);
  // Hands the solved forces back to the persistent constraints, whose forces warm start the next
  // solve, and to the transient ones too when ApplyForces cannot stand in for them.
  void StoreLambdas() const;
  // False when a row was left out, whose force the rows cannot apply.
  bool HoldsEveryRow() const { return m_LeftOut == 0; }
  // Adds each row's force to the movable bodies of its slots (slotBodies[slot / 6]), persistent
  // rows first and then transient ones, each in list order, as the constraints would.
  void ApplyForces(const std::vector<RigidBody*>& slotBodies) const;

 private:
  struct alignas(16) Row {
    Row() {}  // Add writes every field, so a new row need not be zeroed first
    float j1[6];
    float j2[6];
    float b1[6];
    float b2[6];
    float rhs;
    float ad;
    float lambda;
    float lo;  // -infinity without a lower limit
    float hi;  // +infinity without an upper limit
    int slot1;
    int slot2;
    bool oneSided;  // the second side is a fixed body's, left out of the sweeps
  };

  // One Gauss-Seidel update of each row from first to end, in order.
  static float SweepRange(Row* first, Row* end, float* velocities, float maxDelta);
  static float SweepRow(Row& row, float* velocities, float maxDelta);
  // Adds each row's force to the force and torque sums of its two slots, laid out as the
  // velocities.
  static void ApplyRowForces(const Row* first, const Row* end, float* slotForces);

  std::vector<Row> m_Rows;
  std::vector<float*> m_LambdaOut;      // per row: where its lambda lives in its constraint
  std::vector<int> m_BlockStart = {0};  // block b holds rows m_BlockStart[b] .. [b + 1] - 1
  struct Run {
    int first;
    int end;
  };
  std::vector<Run> m_Runs;        // consecutive rows between the same two slots
  std::vector<int> m_GroupRuns;   // the runs by group, in row order within each
  std::vector<int> m_GroupStart;  // group g holds m_GroupRuns[m_GroupStart[g] .. [g + 1] - 1]
  std::vector<unsigned long long> m_SlotGroups;  // per body slot: the groups that use it
  int m_SharedGroup = -1;
  int m_TransientBlocks = 0;
  int m_LeftOut = 0;  // rows with Ad 0
  // The force and torque sums of ApplyForces, kept from solve to solve for their capacity.
  mutable std::vector<float> m_SlotForces;
};
