#include "physics/dynamics/Island.h"

#include <algorithm>
#include <cmath>

#include "physics/dynamics/Constraint.h"
#include "physics/dynamics/Dot6.h"
#include "physics/dynamics/PrefetchForWriting.h"
#include "physics/dynamics/RigidBody.h"
#include "physics/dynamics/RowForce.h"
#include "physics/dynamics/SolverScratch.h"
#include "physics/dynamics/SpinBarrier.h"
#include "physics/dynamics/WorkerThreads.h"

namespace {

constexpr float kAbsoluteTolerance = 0.001f;
constexpr float kRelativeTolerance = 0.01f;

// The right-hand-side velocities of a body, six values as a row's. An immovable body takes part
// in every island it touches, and islands may be solved side by side, so its values are worked
// out here from its own state rather than kept in it.
inline void LoadRhs(const RigidBody& body, float dt, float v[6]) {
  Vec3 linear = body.m_RhsLinear;
  Vec3 angular = body.m_RhsAngular;
  if (body.IsImmovable()) body.ComputeRhs(1.0f / dt, linear, angular);
  v[0] = linear.x;
  v[1] = linear.y;
  v[2] = linear.z;
  v[3] = angular.x;
  v[4] = angular.y;
  v[5] = angular.z;
}

inline void ComputeRhs(Constraint& k, float dt) {
  float v1[6];
  float v2[6];
  LoadRhs(*k.m_Body1, dt, v1);
  LoadRhs(*k.m_Body2, dt, v2);
  for (int i = 0; i < k.m_Rows; ++i) {
    k.m_Rhs[i] = k.m_Target[i] / dt - (Dot6(k.m_J1 + 6 * i, v1) + Dot6(k.m_J2 + 6 * i, v2));
  }
}

void ApplyConstraintForces(const Constraint& k) {
  for (int i = 0; i < k.m_Rows; ++i) {
    ApplyRowHalfForce(*k.m_Body1, k.m_J1 + 6 * i, k.m_Lambda[i]);
    ApplyRowHalfForce(*k.m_Body2, k.m_J2 + 6 * i, k.m_Lambda[i]);
  }
}

template <typename List>
void DeleteAll(List& list) {
  list.DisposeAll([](Constraint* k) { k->Destroy(); });
}

// Fetches the lines of a body that packing its rows reads: its mass, solver slot, sleep
// counter, right-hand side velocities and world inverse inertia, all in its first two lines.
inline void PrefetchPackedFields(const RigidBody& body) {
  __builtin_prefetch(&body.m_Mass);
  __builtin_prefetch(&body.m_InvInertiaWorld[8]);
}

// Fetches what preparing a body reads and writes: the lines packing reads, whose right-hand
// side it writes, and its forces.
inline void PrefetchPreparedFields(const RigidBody& body) {
  __builtin_prefetch(&body.m_Mass, 1);
  __builtin_prefetch(&body.m_InvInertiaWorld[8], 1);
  __builtin_prefetch(&body.m_ExtraTorque, 1);
}

// Fetches what packing k reads besides its header: its bodies and its row storage.
inline void PrefetchForPacking(const Constraint& k) {
  PrefetchPackedFields(*k.m_Body1);
  PrefetchPackedFields(*k.m_Body2);
  PrefetchForWriting(k.m_J1, k.m_Lambda + k.m_Rows);
}

}  // namespace

Island::~Island() {
  DeleteAll(m_Persistent);
  DeleteAll(m_Transient);
}

void Island::Reset() {
  DeleteAll(m_Persistent);
  DeleteAll(m_Transient);
  m_Rows = 0;
  m_Asleep = false;
  m_LastDt = 0.0f;
  m_HasDead = false;
  m_BodyCount.Clear();
  m_LastPassCount = 0;
}

void Island::AddConstraint(Constraint* k) {
  m_Asleep = false;
  const bool contactKind = k->m_Kind == Constraint::kContact || k->m_Kind == Constraint::kFriction;
  // Contact normals come before friction rows in a sweep, joints before persistent contacts.
  if (k->m_Transient) {
    if (k->m_Kind == Constraint::kFriction) {
      m_Transient.PushBack(k);
    } else {
      m_Transient.PushFront(k);
    }
  } else if (contactKind) {
    m_Persistent.PushBack(k);
  } else {
    m_Persistent.PushFront(k);
  }
  Hold(k);
}

void Island::Hold(Constraint* k) {
  m_BodyCount.Add(k->m_Body1, 1);
  m_BodyCount.Add(k->m_Body2, 1);
  m_Rows += k->m_Rows;
  k->m_Body1->m_Island = k->m_Body1->IsImmovable() ? nullptr : this;
  k->m_Body2->m_Island = k->m_Body2->IsImmovable() ? nullptr : this;
}

void Island::Merge(Island& other) {
  m_Persistent.Append(other.m_Persistent);
  m_Transient.Append(other.m_Transient);
  m_Rows += other.m_Rows;
  m_HasDead = m_HasDead || other.m_HasDead;
  for (const auto& entry : other.m_BodyCount) {
    m_BodyCount.Add(entry.first, entry.second);
    if (!entry.first->IsImmovable()) entry.first->m_Island = this;
  }
  other.m_BodyCount.Clear();
  other.m_Rows = 0;
}

void Island::ReleaseBody(RigidBody* body) {
  if (m_BodyCount.Release(body)) body->m_Island = nullptr;
}

void Island::Discard(Constraint* k) {
  m_Rows -= k->m_Rows;
  ReleaseBody(k->m_Body1);
  ReleaseBody(k->m_Body2);
  k->Destroy();
}

void Island::RemoveBody(RigidBody* body) {
  auto touches = [body](const Constraint* k) { return k->m_Body1 == body || k->m_Body2 == body; };
  auto discard = [this, body](Constraint* k) {
    (k->m_Body1 == body ? k->m_Body2 : k->m_Body1)->Wake();
    Discard(k);
  };
  m_Persistent.RemoveWhere(touches, discard);
  m_Transient.RemoveWhere(touches, discard);
  m_BodyCount.Erase(body);
}

void Island::DropDeadConstraints() {
  if (!m_HasDead) return;
  m_Persistent.RemoveWhere([](const Constraint* k) { return k->m_Dead; },
                           [this](Constraint* k) { Discard(k); });
  m_HasDead = false;
}

void Island::Solve(int iterations, float dt, SolverScratch& scratch) {
  if (SolveRows(iterations, dt, scratch)) FinishSolve();
}

bool Island::SolveRows(int iterations, float dt, SolverScratch& scratch,
                       const WorkerThreads* team) {
  if (m_Asleep || m_Rows == 0) return false;
  PrepareBodies(dt, scratch.slotBodies);
  if (m_Asleep) return false;
  PackRows(dt, scratch);
  if (team != nullptr) {
    IterateColoured(iterations, scratch, *team);
  } else {
    Iterate(iterations, scratch);
  }
  ApplyForces(scratch);
  m_LastDt = dt;
  m_Asleep = false;
  return true;
}

void Island::FinishSolve() {
  ReleaseTransients();
}

void Island::PrepareBodies(float dt, std::vector<RigidBody*>& slotBodies) {
  const bool dtUnchanged = (dt == m_LastDt);
  m_Asleep = dtUnchanged;
  const float h = 1.0f / dt;
  // The slots are taken from the table first, so that each body can be fetched a few places
  // ahead of the one being prepared.
  slotBodies.clear();
  for (const auto& entry : m_BodyCount) slotBodies.push_back(entry.first);
  const std::size_t count = slotBodies.size();
  constexpr std::size_t kAhead = 8;
  m_FixedSlot = 0;
  bool fixedSlotFound = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) PrefetchPreparedFields(*slotBodies[i + kAhead]);
    RigidBody& body = *slotBodies[i];
    const int slot = 6 * static_cast<int>(i);
    m_Asleep = m_Asleep && body.IsAsleep();
    // An immovable body may be in other islands being solved at the same time, so nothing is
    // written to it. Its slot stays zero and its sums are dropped (its B is zero), so every
    // immovable body of the island can use the first one's slot.
    if (body.IsImmovable()) {
      if (!fixedSlotFound) m_FixedSlot = slot;
      fixedSlotFound = true;
      continue;
    }
    body.m_SolverIndex = slot;
    if (dtUnchanged && body.IsAsleep()) continue;
    body.ComputeRhs(h, body.m_RhsLinear, body.m_RhsAngular);
  }
}

bool Island::PrepareConstraint(Constraint& k, float dt, bool dtUnchanged) {
  k.m_Index1 = k.m_Body1->IsImmovable() ? m_FixedSlot : k.m_Body1->m_SolverIndex;
  k.m_Index2 = k.m_Body2->IsImmovable() ? m_FixedSlot : k.m_Body2->m_SolverIndex;
  const bool build = !(k.m_Body1->IsAsleep() && k.m_Body2->IsAsleep());
  if (build) {
    k.BuildRows(dt);
  } else if (dtUnchanged) {
    return false;  // rows of a resting pair are kept from the last step
  }
  ComputeRhs(k, dt);
  return build;
}

void Island::PackRows(float dt, SolverScratch& scratch) {
  // A constraint's preparation reads only its bodies, so each constraint is prepared, warm
  // started and packed in one visit while it is in the cache; the warm start keeps its order,
  // transient constraints first, as it sums into the bodies' slots.
  const bool dtUnchanged = (dt == m_LastDt);
  scratch.velocities.assign(6 * m_BodyCount.Size(), 0.0f);
  float* velocities = scratch.velocities.data();
  PackedRows& rows = scratch.rows;
  rows.Clear();
  // A crowded step's contacts lie far apart in memory: each is fetched a few places ahead, and
  // what packing reads of it once its header has come.
  const std::size_t transients = m_Transient.Size();
  constexpr std::size_t kAhead = TransientList::kFetchAhead;
  for (std::size_t i = 0; i < transients; ++i) {
    if (i + kAhead < transients) PrefetchConstraintHeader(m_Transient.At(i + kAhead));
    if (i + kAhead / 2 < transients) PrefetchForPacking(*m_Transient.At(i + kAhead / 2));
    Constraint& k = *m_Transient.At(i);
    const bool built = PrepareConstraint(k, dt, dtUnchanged);
    rows.Add(k, built, velocities);
  }
  rows.EndTransient();
  for (Constraint* k = m_Persistent.Front(); k != nullptr; k = k->m_Next) {
    const bool built = PrepareConstraint(*k, dt, dtUnchanged);
    rows.Add(*k, built, velocities);
  }
}

void Island::Iterate(int iterations, SolverScratch& scratch) {
  PackedRows& rows = scratch.rows;
  float* velocities = scratch.velocities.data();

  // Each pass sweeps the transient rows, then the persistent ones, front to back, and then
  // both parts again back to front.
  const int passes = iterations / 2;
  float previous = 1e8f;
  for (int pass = 0; pass < passes; ++pass) {
    float maxDelta = 0.0f;
    maxDelta = rows.SweepForward(velocities, maxDelta);
    maxDelta = rows.SweepBackward(velocities, maxDelta);
    m_LastPassCount = pass + 1;
    if (maxDelta <= kAbsoluteTolerance) break;
    if (std::fabs(previous - maxDelta) / maxDelta < kRelativeTolerance) break;
    previous = maxDelta;
  }
  rows.StoreLambdas();
}

void Island::IterateColoured(int iterations, SolverScratch& scratch, const WorkerThreads& team) {
  PackedRows& rows = scratch.rows;
  float* velocities = scratch.velocities.data();
  rows.BuildGroups(static_cast<int>(scratch.velocities.size()));
  const int groups = rows.GetGroupCount();
  const int passes = iterations / 2;
  std::vector<float>& largest = scratch.teamDeltas;
  largest.assign(team.GetCount(), 0.0f);
  // Each pass sweeps the groups in order and then in reverse; every thread takes its share of
  // each group and waits for the others before the next. The pass's largest |delta| is the
  // largest of the threads', the same however the rows were shared out.
  auto sweep = [&](int thread, int threads, SpinBarrier& barrier) {
    float previous = 1e8f;
    for (int pass = 0; pass < passes; ++pass) {
      float maxDelta = 0.0f;
      for (int g = 0; g < groups; ++g) {
        maxDelta = rows.IsSharedGroup(g)
                       ? (thread == 0 ? rows.SweepGroup(g, 0, 1, velocities, maxDelta) : maxDelta)
                       : rows.SweepGroup(g, thread, threads, velocities, maxDelta);
        barrier.Wait();
      }
      for (int g = groups - 1; g >= 0; --g) {
        maxDelta = rows.IsSharedGroup(g)
                       ? (thread == 0 ? rows.SweepGroup(g, 0, 1, velocities, maxDelta) : maxDelta)
                       : rows.SweepGroup(g, thread, threads, velocities, maxDelta);
        barrier.Wait();
      }
      largest[thread] = maxDelta;
      barrier.Wait();
      maxDelta = *std::max_element(largest.begin(), largest.begin() + threads);
      // Every thread has read the others' figures before any writes the next pass's.
      barrier.Wait();
      if (thread == 0) m_LastPassCount = pass + 1;
      if (maxDelta <= kAbsoluteTolerance) break;
      if (std::fabs(previous - maxDelta) / maxDelta < kRelativeTolerance) break;
      previous = maxDelta;
    }
  };
  team.RunTeam(sweep);
  rows.StoreLambdas();
}

void Island::ApplyForces(const SolverScratch& scratch) {
  // The packed rows lie in one array, in the lists' order, where the constraints are scattered
  // over their pools; a row left out of them leaves only the constraints to read.
  if (scratch.rows.HoldsEveryRow()) {
    scratch.rows.ApplyForces(scratch.slotBodies);
    return;
  }
  for (Constraint* k = m_Persistent.Front(); k != nullptr; k = k->m_Next) ApplyConstraintForces(*k);
  for (std::size_t i = 0; i < m_Transient.Size(); ++i) ApplyConstraintForces(*m_Transient.At(i));
}

void Island::ReleaseTransients() {
  // A step's contacts far outnumber the persistent constraints, so rather than take two counts
  // away per contact, every body leaves and the persistent constraints take theirs back.
  DeleteAll(m_Transient);
  for (const auto& entry : m_BodyCount) entry.first->m_Island = nullptr;
  m_BodyCount.Clear();
  m_Rows = 0;
  for (Constraint* k = m_Persistent.Front(); k != nullptr; k = k->m_Next) Hold(k);
}
