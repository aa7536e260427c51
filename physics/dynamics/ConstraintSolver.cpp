/*
 * Groups constraints so that bodies linked through movable bodies end up in one island, then
 * solves each island on its own. New constraints find their island through the m_Island pointers
 * of their two bodies, which the islands keep up to date. Islands own their constraints, and the
 * solver owns the islands, both the live ones and the emptied spares.
 */
#include "physics/dynamics/ConstraintSolver.h"

#include "physics/dynamics/Constraint.h"
#include "physics/dynamics/ContactConstraint.h"
#include "physics/dynamics/FrictionConstraint.h"
#include "physics/dynamics/Island.h"
#include "physics/dynamics/RigidBody.h"

ConstraintSolver::~ConstraintSolver() {
  for (Island* island : m_Islands) delete island;
  for (Island* island : m_SpareIslands) delete island;
}

Island* ConstraintSolver::CreateIsland() {
  Island* island;
  if (m_SpareIslands.empty()) {
    island = new Island();
  } else {
    island = m_SpareIslands.back();
    m_SpareIslands.pop_back();
  }
  // The island keeps its own list iterator, so DeleteIsland can erase it without a search;
  // std::list iterators stay valid while other islands come and go.
  island->m_ListPosition = m_Islands.insert(m_Islands.end(), island);
  return island;
}

void ConstraintSolver::DeleteIsland(Island* island) {
  m_Islands.erase(island->m_ListPosition);
  island->Reset();
  m_SpareIslands.push_back(island);
}

Island* ConstraintSolver::MergeIslands(Island* a, Island* b) {
  // Moving the smaller side keeps the work low: with 10 rows in a and 4 in b, b is emptied into a.
  // The emptied island goes to the spares, so callers must go on with the returned one.
  Island* from = (a->m_Rows > b->m_Rows) ? b : a;
  Island* into = (from == a) ? b : a;
  into->Merge(*from);
  DeleteIsland(from);
  return into;
}

void ConstraintSolver::AddConstraint(Constraint* k) {
  // Immovable bodies have a null m_Island, so two stacks resting on the same ground stay separate
  // islands.
  Island* i2 = k->m_Body2->m_Island;
  Island* i1 = k->m_Body1->m_Island;
  Island* target;
  if (i1 != nullptr) {
    target = (i2 == nullptr || i2 == i1) ? i1 : MergeIslands(i1, i2);
  } else {
    target = (i2 != nullptr) ? i2 : CreateIsland();
  }
  target->AddConstraint(k);
}

Constraint* ConstraintSolver::CreateContactConstraint(BodyShape* shapeA, BodyShape* shapeB,
                                                      const Vec3& point, const Vec3& normal,
                                                      float distance, bool transient) {
  Constraint* k = new ContactConstraint(shapeA, shapeB, point, normal, distance, transient);
  AddConstraint(k);
  return k;
}

Constraint* ConstraintSolver::CreateFrictionConstraint(BodyShape* shapeA, BodyShape* shapeB,
                                                       const Vec3& tangent1, const Vec3& tangent2,
                                                       const Vec3& point, bool transient) {
  Constraint* k = new FrictionConstraint(shapeA, shapeB, tangent1, tangent2, point, transient);
  AddConstraint(k);
  return k;
}

void ConstraintSolver::KillConstraint(Constraint* k) {
  Island* island = k->m_Body2->m_Island;
  if (island == nullptr) island = k->m_Body1->m_Island;
  if (island == nullptr) return;
  k->m_Dead = true;
  island->m_Asleep = false;
  // Transient constraints are deleted at the end of a full solve anyway, so only persistent ones
  // need the sweep in DropDeadConstraints.
  if (!k->m_Transient) island->m_HasDead = true;
}

void ConstraintSolver::RemoveBody(RigidBody* body) {
  // An immovable body can be counted in several islands while its m_Island is null, so every
  // island is asked.
  for (Island* island : m_Islands) {
    if (island->m_BodyCount.Contains(body)) island->RemoveBody(body);
  }
}

void ConstraintSolver::Solve(float dt) {
  auto it = m_Islands.begin();
  while (it != m_Islands.end()) {
    // The iterator moves on first because DeleteIsland erases the island's list node.
    Island* island = *it++;
    island->DropDeadConstraints();
    // Rows are checked after the dead ones are dropped. An island left with none by its last
    // solve, having held only transient rows, is also recycled here.
    if (island->m_Rows == 0) {
      DeleteIsland(island);
    } else {
      island->Solve(m_Iterations, dt, m_Scratch);
    }
  }
}
