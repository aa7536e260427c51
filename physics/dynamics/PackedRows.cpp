#include "physics/dynamics/PackedRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/dynamics/Constraint.h"
#include "physics/dynamics/Dot6.h"
#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PrefetchForWriting.h"
#include "physics/dynamics/RigidBody.h"

namespace {

// u += scale * b over six values. The velocities and the rows lie in different arrays, so the
// compiler may update the six values together; each is the same product and sum as one by one.
inline void AddScaled(float* __restrict u, const float* __restrict b, float scale) {
  for (int c = 0; c < 6; ++c) u[c] += scale * b[c];
}

// A body that neither mass nor inertia lets move (grounds, walls, a pinned anchor): every B of
// it is zero, so its velocity slot stays zero through the solve and its side of a row adds
// nothing but a zero to the row's residual, which changes no delta.
bool IsFixed(const RigidBody& body) {
  return body.m_InvMass == 0.0f && Mat3IsZero(body.m_InvInertiaWorld);
}

// B = M^-1 J^T of one body for one row, laid out as J; a fixed body's is zero. (The products
// would give -0 in places, but a fixed side's B is only ever multiplied and added to a sum that
// is not -0, where either zero gives the same.)
inline void ComputeRowB(const RigidBody& body, bool fixed, const float* j, float* b) {
  if (fixed) {
    for (int c = 0; c < 6; ++c) b[c] = 0.0f;
    return;
  }
  const Vec3 angular = Mat3Transform(body.m_InvInertiaWorld, Vec3(j[3], j[4], j[5]));
  b[0] = body.m_InvMass * j[0];
  b[1] = body.m_InvMass * j[1];
  b[2] = body.m_InvMass * j[2];
  b[3] = angular.x;
  b[4] = angular.y;
  b[5] = angular.z;
}

// Adds a row's force on one side to the sums of its slot: f += j * lambda, value by value, as a
// body's force and torque take it.
inline void AddRowForce(float* __restrict sums, const float* __restrict j, float lambda) {
  for (int c = 0; c < 6; ++c) sums[c] += j[c] * lambda;
}

void StoreVec3(const Vec3& v, float* to) {
  to[0] = v.x;
  to[1] = v.y;
  to[2] = v.z;
}

Vec3 LoadVec3(const float* from) {
  return Vec3(from[0], from[1], from[2]);
}

// How far ahead the walks over the slots' bodies fetch a body: far enough for its lines to
// arrive before the walk reaches it.
constexpr int kBodiesAhead = 8;

// The lines of a body the force sums read and write: its mass and its force and torque.
inline void PrefetchForces(const RigidBody& body) {
  __builtin_prefetch(&body.m_Mass, 1);
  PrefetchForWriting(&body.m_Force, &body.m_Torque + 1);
}

void Copy6(const float* from, float* to) {
  for (int c = 0; c < 6; ++c) to[c] = from[c];
}

}  // namespace

void PackedRows::Clear() {
  m_Rows.clear();
  m_LambdaOut.clear();
  m_BlockStart.assign(1, 0);
  m_TransientBlocks = 0;
  m_LeftOut = 0;
}

void PackedRows::Add(Constraint& k, bool rowsBuilt, float* velocities) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // A fixed body goes to the second side of the rows, which the sweeps then leave out.
  const bool swap = IsFixed(*k.m_Body1);
  const bool oneSided = swap || IsFixed(*k.m_Body2);
  const bool firstFixed = swap && IsFixed(*k.m_Body2);
  const RigidBody& body1 = swap ? *k.m_Body2 : *k.m_Body1;
  const RigidBody& body2 = swap ? *k.m_Body1 : *k.m_Body2;
  const float* j1 = swap ? k.m_J2 : k.m_J1;
  const float* j2 = swap ? k.m_J1 : k.m_J2;
  float* b1 = swap ? k.m_B2 : k.m_B1;
  float* b2 = swap ? k.m_B1 : k.m_B2;
  // A transient constraint's rows are built once and live only here.
  const bool keepB = rowsBuilt && !k.m_Transient;
  const int slot1 = swap ? k.m_Index2 : k.m_Index1;
  const int slot2 = swap ? k.m_Index1 : k.m_Index2;
  float* u1 = velocities + slot1;
  float* u2 = velocities + slot2;
  for (int i = 0; i < k.m_Rows; ++i) {
    // The row is built in place and read back by the warm start and the diagonal while in the
    // cache.
    Row& row = m_Rows.emplace_back();
    Copy6(j1 + 6 * i, row.j1);
    Copy6(j2 + 6 * i, row.j2);
    if (rowsBuilt) {
      ComputeRowB(body1, firstFixed, row.j1, row.b1);
      ComputeRowB(body2, oneSided, row.j2, row.b2);
      if (keepB) {
        Copy6(row.b1, b1 + 6 * i);
        Copy6(row.b2, b2 + 6 * i);
      }
    } else {
      Copy6(b1 + 6 * i, row.b1);
      Copy6(b2 + 6 * i, row.b2);
    }
    row.lambda = k.m_Lambda[i];
    // A row without a force yet, as every new contact's, would add only zeros (a finite B times
    // 0) to the slots: a slot starts at +0 and no sum turns it into -0, so +-0 leaves it as is.
    if (row.lambda != 0.0f) {
      AddScaled(u1, row.b1, row.lambda);
      if (!oneSided) AddScaled(u2, row.b2, row.lambda);
    }
    float diagonal = 0.0f;
    for (int c = 0; c < 6; ++c) diagonal += row.j1[c] * row.b1[c] + row.j2[c] * row.b2[c];
    row.ad = (diagonal == 0.0f) ? 0.0f : 1.0f / diagonal;
    if (row.ad == 0.0f) {  // an infinite diagonal too
      m_Rows.pop_back();
      ++m_LeftOut;
      continue;
    }
    row.rhs = k.m_Rhs[i];
    // An absent limit as an infinite one clamps nothing: the bound minus lambda is infinite, or
    // NaN when lambda is infinite too, and no delta compares past either.
    row.lo = k.m_HasLo ? k.m_Lo : -kInfinity;
    row.hi = k.m_HasHi ? k.m_Hi : kInfinity;
    row.slot1 = slot1;
    row.slot2 = slot2;
    row.oneSided = oneSided;
    m_LambdaOut.push_back(&k.m_Lambda[i]);
  }
  m_BlockStart.push_back(static_cast<int>(m_Rows.size()));
}

float PackedRows::SweepForward(float* velocities, float maxDelta) {
  return SweepRange(m_Rows.data(), m_Rows.data() + m_Rows.size(), velocities, maxDelta);
}

float PackedRows::SweepBackward(float* velocities, float maxDelta) {
  // A block holds one or two rows, so the sweep of a block is inlined here rather than called.
  Row* const rows = m_Rows.data();
  const int* const start = m_BlockStart.data();
  const int blocks = static_cast<int>(m_BlockStart.size()) - 1;
  for (int b = m_TransientBlocks - 1; b >= 0; --b) {
    maxDelta = SweepRange(rows + start[b], rows + start[b + 1], velocities, maxDelta);
  }
  for (int b = blocks - 1; b >= m_TransientBlocks; --b) {
    maxDelta = SweepRange(rows + start[b], rows + start[b + 1], velocities, maxDelta);
  }
  return maxDelta;
}

inline float PackedRows::SweepRange(Row* first, Row* end, float* velocities, float maxDelta) {
  for (Row* row = first; row != end; ++row) maxDelta = SweepRow(*row, velocities, maxDelta);
  return maxDelta;
}

inline float PackedRows::SweepRow(Row& row, float* velocities, float maxDelta) {
  float* u1 = velocities + row.slot1;
  float* u2 = velocities + row.slot2;
  float residual = row.rhs - Dot6(row.j1, u1);
  if (!row.oneSided) residual -= Dot6(row.j2, u2);
  float delta = row.ad * residual;
  if (delta > row.hi - row.lambda) delta = row.hi - row.lambda;
  if (delta < row.lo - row.lambda) delta = row.lo - row.lambda;
  // A delta of 0 (a clamped row, often) is applied like any other rather than branched
  // around, as which rows clamp cannot be foreseen, and it changes nothing: its |delta| raises
  // no maximum; a slot starts at +0, a lambda at +0 or an earlier solve's force, and no sum
  // turns either into -0, so +-0 leaves them as they are; and its B is finite, since a row with
  // an infinite or NaN B has an infinite or NaN diagonal, and so is left out (Ad 0) or has a NaN
  // delta on every update.
  maxDelta = std::max(maxDelta, std::fabs(delta));
  row.lambda += delta;
  AddScaled(u1, row.b1, delta);
  if (!row.oneSided) AddScaled(u2, row.b2, delta);
  return maxDelta;
}

void PackedRows::BuildGroups(int slots) {
  // The rows of one pair of bodies lie in a few runs (a contact's normals, its friction rows);
  // a run is swept as a whole, by one thread, so that a group holds runs rather than rows and a
  // body meets only a few groups.
  m_Runs.clear();
  const int rows = static_cast<int>(m_Rows.size());
  for (int r = 0; r < rows; ++r) {
    const Row& row = m_Rows[r];
    if (!m_Runs.empty()) {
      const Row& last = m_Rows[m_Runs.back().end - 1];
      if (last.slot1 == row.slot1 && last.oneSided == row.oneSided &&
          (row.oneSided || last.slot2 == row.slot2)) {
        ++m_Runs.back().end;
        continue;
      }
    }
    m_Runs.push_back(Run{r, r + 1});
  }
  m_SlotGroups.assign(slots / 6, 0);
  const int runs = static_cast<int>(m_Runs.size());
  std::vector<int>& groupOf = m_GroupRuns;  // first the group of each run, then runs by group
  groupOf.resize(runs);
  std::vector<int> counts(kColours + 1, 0);
  for (int k = 0; k < runs; ++k) {
    const Row& row = m_Rows[m_Runs[k].first];
    unsigned long long& first = m_SlotGroups[row.slot1 / 6];
    unsigned long long* second = row.oneSided ? nullptr : &m_SlotGroups[row.slot2 / 6];
    const unsigned long long used = first | (second != nullptr ? *second : 0);
    int group = kColours;
    if (~used != 0) {
      group = __builtin_ctzll(~used);
      first |= 1ull << group;
      if (second != nullptr) *second |= 1ull << group;
    }
    groupOf[k] = group;
    ++counts[group];
  }
  // A run takes the first free group, so the groups in use are 0 to some count, and perhaps the
  // shared one; the shared one moves up to follow them.
  int used = 0;
  while (used < kColours && counts[used] > 0) ++used;
  m_SharedGroup = counts[kColours] > 0 ? used : -1;
  if (m_SharedGroup >= 0) counts[used++] = counts[kColours];
  m_GroupStart.assign(used + 1, 0);
  for (int g = 0; g < used; ++g) m_GroupStart[g + 1] = m_GroupStart[g] + counts[g];
  std::vector<int> next(m_GroupStart.begin(), m_GroupStart.end() - 1);
  std::vector<int> byGroup(runs);
  for (int k = 0; k < runs; ++k) {
    const int group = groupOf[k] == kColours ? m_SharedGroup : groupOf[k];
    byGroup[next[group]++] = k;
  }
  m_GroupRuns.swap(byGroup);
}

float PackedRows::SweepGroup(int group, int part, int parts, float* velocities, float maxDelta) {
  const int first = m_GroupStart[group];
  const int count = m_GroupStart[group + 1] - first;
  const int begin = first + static_cast<int>(static_cast<long long>(count) * part / parts);
  const int end = first + static_cast<int>(static_cast<long long>(count) * (part + 1) / parts);
  Row* const rows = m_Rows.data();
  for (int i = begin; i < end; ++i) {
    const Run& run = m_Runs[m_GroupRuns[i]];
    maxDelta = SweepRange(rows + run.first, rows + run.end, velocities, maxDelta);
  }
  return maxDelta;
}

void PackedRows::StoreLambdas() const {
  // The transient constraints' forces are needed only when their rows cannot apply them.
  const size_t first = HoldsEveryRow() ? static_cast<size_t>(m_BlockStart[m_TransientBlocks]) : 0;
  for (size_t r = first; r < m_Rows.size(); ++r) *m_LambdaOut[r] = m_Rows[r].lambda;
}

void PackedRows::ApplyForces(const std::vector<RigidBody*>& slotBodies) const {
  // Added body by body, each row would read and write two bodies scattered over the heap. The
  // sums start from each body's force and torque in slot order, take the rows' forces in the
  // same order as the bodies would, and go back to the bodies in slot order, so every body
  // sees the same additions in the same order and is read and written once.
  const int slots = static_cast<int>(slotBodies.size());
  m_SlotForces.resize(6 * slotBodies.size());
  float* const forces = m_SlotForces.data();
  for (int s = 0; s < slots; ++s) {
    if (s + kBodiesAhead < slots) PrefetchForces(*slotBodies[s + kBodiesAhead]);
    StoreVec3(slotBodies[s]->m_Force, forces + 6 * s);
    StoreVec3(slotBodies[s]->m_Torque, forces + 6 * s + 3);
  }
  const Row* const first = m_Rows.data();
  const Row* const firstPersistent = first + m_BlockStart[m_TransientBlocks];
  ApplyRowForces(firstPersistent, first + m_Rows.size(), forces);
  ApplyRowForces(first, firstPersistent, forces);
  for (int s = 0; s < slots; ++s) {
    if (s + kBodiesAhead < slots) PrefetchForces(*slotBodies[s + kBodiesAhead]);
    RigidBody& body = *slotBodies[s];
    // A body that cannot move takes no force; its sums are dropped.
    if (body.IsImmovable()) continue;
    body.m_Force = LoadVec3(forces + 6 * s);
    body.m_Torque = LoadVec3(forces + 6 * s + 3);
  }
}

void PackedRows::ApplyRowForces(const Row* first, const Row* end, float* slotForces) {
  for (const Row* row = first; row != end; ++row) {
    AddRowForce(slotForces + row->slot1, row->j1, row->lambda);
    AddRowForce(slotForces + row->slot2, row->j2, row->lambda);
  }
}
