#include "physics/dynamics/Island.h"

#include <cmath>

#include "physics/dynamics/Constraint.h"
#include "physics/dynamics/Dot6.h"
#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PrefetchForWriting.h"
#include "physics/dynamics/RigidBody.h"
#include "physics/dynamics/RowForce.h"
#include "physics/dynamics/SolverScratch.h"

namespace {

constexpr float kAbsoluteTolerance = 0.001f;
constexpr float kRelativeTolerance = 0.01f;

inline void ComputeRhs(Constraint& k, float dt) {
  const RigidBody& b1 = *k.m_Body1;
  const RigidBody& b2 = *k.m_Body2;
  const float v1[6] = {b1.m_RhsLinear.x,  b1.m_RhsLinear.y,  b1.m_RhsLinear.z,
                       b1.m_RhsAngular.x, b1.m_RhsAngular.y, b1.m_RhsAngular.z};
  const float v2[6] = {b2.m_RhsLinear.x,  b2.m_RhsLinear.y,  b2.m_RhsLinear.z,
                       b2.m_RhsAngular.x, b2.m_RhsAngular.y, b2.m_RhsAngular.z};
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
  list.DisposeAll([](Constraint* k) { delete k; });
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
  delete k;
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
  if (m_Asleep || m_Rows == 0) return;
  PrepareBodies(dt, scratch.slotBodies);
  if (m_Asleep) return;
  PackRows(dt, scratch);
  Iterate(iterations, scratch);
  ApplyForces(scratch);
  ReleaseTransients();
  m_LastDt = dt;
  m_Asleep = false;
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
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) PrefetchPreparedFields(*slotBodies[i + kAhead]);
    RigidBody& body = *slotBodies[i];
    body.m_SolverIndex = 6 * static_cast<int>(i);
    m_Asleep = m_Asleep && body.IsAsleep();
    if (dtUnchanged && body.IsAsleep()) continue;
    body.m_RhsLinear = body.m_LinearVelocity * h +
                       (body.m_GravityForce + body.m_Force + body.m_ExtraForce) * body.m_InvMass;
    body.m_RhsAngular = Mat3Transform(body.m_InvInertiaWorld, body.m_Torque + body.m_ExtraTorque) +
                        body.m_AngularVelocity * h;
  }
}

bool Island::PrepareConstraint(Constraint& k, float dt, bool dtUnchanged) {
  k.m_Index1 = k.m_Body1->m_SolverIndex;
  k.m_Index2 = k.m_Body2->m_SolverIndex;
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
