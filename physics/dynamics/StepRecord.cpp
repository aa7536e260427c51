/*
 * Takes a snapshot of the solver's contacts and islands around each solve. CaptureBeforeSolve
 * lists the contacts and gives each live island an index shared by m_Islands, m_Captured and
 * m_IslandOfBody; CaptureAfterSolve then fills in sleep state and pass count, matching islands by
 * pointer. The two must therefore run in that order on the same solver, with no other capture in
 * between.
 */
#include "physics/dynamics/StepRecord.h"

#include "physics/dynamics/ConstraintSolver.h"
#include "physics/dynamics/ContactConstraint.h"
#include "physics/dynamics/Island.h"
#include "physics/dynamics/RigidBody.h"

ContactRecord MakeContactRecord(const ContactConstraint& contact) {
  ContactRecord record;
  // m_R1 is an offset from body 1's position, and a negative distance means overlap: -0.02 becomes
  // depth 0.02.
  record.point = contact.m_Body1->m_Position + contact.m_R1;
  record.normal = contact.m_Normal;
  record.depth = -contact.m_Distance;
  record.body1Id = contact.m_Body1->m_Id;
  record.body2Id = contact.m_Body2->m_Id;
  record.persistent = !contact.m_Transient;
  return record;
}

void StepRecord::CaptureBeforeSolve(const ConstraintSolver& solver) {
  m_Contacts.clear();
  m_Captured.clear();
  m_IslandCount = 0;
  // Keeps the length, so ids seen in earlier steps read -1 until an island claims them.
  m_IslandOfBody.assign(m_IslandOfBody.size(), -1);
  for (const Island* island : solver.GetIslands()) CaptureIsland(*island);
  m_Islands.resize(static_cast<size_t>(m_IslandCount));
  ++m_StepCount;
}

void StepRecord::CaptureIsland(const Island& island) {
  for (std::size_t i = 0; i < island.m_Transient.Size(); ++i) {
    const Constraint* k = island.m_Transient.At(i);
    if (k->m_Kind == Constraint::kContact) {
      m_Contacts.push_back(MakeContactRecord(static_cast<const ContactConstraint&>(*k)));
    }
  }
  // An island left with nothing but constraints marked dead is deleted by the solve unsolved;
  // transient constraints are never dropped that way.
  bool live = !island.m_Transient.IsEmpty();
  for (const Constraint* k = island.m_Persistent.Front(); k != nullptr && !live; k = k->m_Next) {
    live = !k->m_Dead;
  }
  if (!live) return;

  const int index = m_IslandCount++;
  // Reuses earlier records along with their bodyIds storage; the resize in CaptureBeforeSolve
  // drops any surplus.
  if (static_cast<size_t>(index) == m_Islands.size()) m_Islands.emplace_back();
  IslandRecord& record = m_Islands[static_cast<size_t>(index)];
  record.bodyIds.clear();
  record.asleep = false;
  record.passes = 0;
  for (const auto& entry : island.m_BodyCount) {
    const RigidBody* body = entry.first;
    // Leaves immovable bodies without an island, so GetIslandOf returns -1 for them.
    if (body->IsImmovable()) continue;
    record.bodyIds.push_back(body->m_Id);
    const auto id = static_cast<size_t>(body->m_Id);
    if (id >= m_IslandOfBody.size()) m_IslandOfBody.resize(id + 1, -1);
    m_IslandOfBody[id] = index;
  }
  m_Captured.push_back(&island);
}

void StepRecord::CaptureAfterSolve(const ConstraintSolver& solver) {
  // The solve only deletes islands, so the survivors come in the captured order.
  size_t next = 0;
  for (const Island* island : solver.GetIslands()) {
    if (next == m_Captured.size()) break;
    // Islands that CaptureIsland passed over have no record, so next must not advance for them.
    if (island != m_Captured[next]) continue;
    m_Islands[next].asleep = island->m_Asleep;
    m_Islands[next].passes = island->m_Asleep ? 0 : island->m_LastPassCount;
    ++next;
  }
}

int StepRecord::GetIslandOf(int bodyId) const {
  if (bodyId < 0 || static_cast<size_t>(bodyId) >= m_IslandOfBody.size()) return -1;
  return m_IslandOfBody[static_cast<size_t>(bodyId)];
}
