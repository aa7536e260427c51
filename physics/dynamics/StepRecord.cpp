#include "physics/dynamics/StepRecord.h"

#include <unordered_set>

#include "physics/dynamics/ConstraintSolver.h"
#include "physics/dynamics/ContactConstraint.h"
#include "physics/dynamics/Island.h"
#include "physics/dynamics/RigidBody.h"

namespace {

bool IsJoint(const Constraint& k) {
  return k.m_Kind == Constraint::kHinge || k.m_Kind == Constraint::kSteerableWheel;
}

// Constraints marked dead are dropped at the start of their island's solve; transient ones are
// never dropped that way.
bool IsLive(const Constraint& k) {
  return k.m_Transient || !k.m_Dead;
}

ContactRecord RecordContact(const ContactConstraint& contact) {
  ContactRecord record;
  record.point = contact.m_Body1->m_Position + contact.m_R1;
  record.normal = contact.m_Normal;
  record.depth = -contact.m_Distance;
  record.body1Id = contact.m_Body1->m_Id;
  record.body2Id = contact.m_Body2->m_Id;
  record.persistent = !contact.m_Transient;
  return record;
}

}  // namespace

void StepRecord::CaptureBeforeSolve(const ConstraintSolver& solver) {
  m_Contacts.clear();
  m_Islands.clear();
  m_Captured.clear();
  m_IslandOfBody.clear();
  m_JointCount = 0;
  for (const Island* island : solver.GetIslands()) CaptureIsland(*island);
  ++m_StepCount;
}

void StepRecord::CaptureIsland(const Island& island) {
  IslandRecord record;
  bool live = false;
  for (const ConstraintList* list : {&island.m_Transient, &island.m_Persistent}) {
    for (const Constraint* k = list->Front(); k != nullptr; k = k->m_Next) {
      if (!IsLive(*k)) continue;
      live = true;
      if (k->m_Kind == Constraint::kContact) {
        m_Contacts.push_back(RecordContact(static_cast<const ContactConstraint&>(*k)));
        ++record.contacts;
      } else if (IsJoint(*k)) {
        ++record.joints;
      }
    }
  }
  // An island with nothing live is deleted by the solve without being solved.
  if (!live) return;
  const int index = static_cast<int>(m_Islands.size());
  for (const auto& entry : island.m_BodyCount) {
    const RigidBody* body = entry.first;
    if (body->IsImmovable()) continue;
    record.bodyIds.push_back(body->m_Id);
    m_IslandOfBody[body->m_Id] = index;
  }
  m_JointCount += record.joints;
  m_Islands.push_back(std::move(record));
  m_Captured.push_back(&island);
}

void StepRecord::CaptureAfterSolve(const ConstraintSolver& solver) {
  const std::unordered_set<const Island*> surviving(solver.GetIslands().begin(),
                                                    solver.GetIslands().end());
  for (size_t i = 0; i < m_Captured.size(); ++i) {
    if (surviving.count(m_Captured[i]) == 0) continue;
    const Island& island = *m_Captured[i];
    m_Islands[i].asleep = island.m_Asleep;
    m_Islands[i].passes = island.m_Asleep ? 0 : island.m_LastPassCount;
  }
}

int StepRecord::GetIslandOf(int bodyId) const {
  const auto found = m_IslandOfBody.find(bodyId);
  return found == m_IslandOfBody.end() ? -1 : found->second;
}
