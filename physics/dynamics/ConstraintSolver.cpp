#include "physics/dynamics/ConstraintSolver.h"

#include "physics/dynamics/Constraint.h"
#include "physics/dynamics/ContactConstraint.h"
#include "physics/dynamics/FrictionConstraint.h"
#include "physics/dynamics/Island.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "physics/dynamics/RigidBody.h"

ConstraintSolver::ConstraintSolver(PhysicsWorld* world)
    : m_World(world),
      m_ContactPool(sizeof(ContactConstraint)),
      m_FrictionPool(sizeof(FrictionConstraint)) {}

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
  auto* k =
      new (m_ContactPool) ContactConstraint(shapeA, shapeB, point, normal, distance, transient);
  k->m_Pool = &m_ContactPool;
  AddConstraint(k);
  return k;
}

Constraint* ConstraintSolver::CreateFrictionConstraint(BodyShape* shapeA, BodyShape* shapeB,
                                                       const Vec3& tangent1, const Vec3& tangent2,
                                                       const Vec3& point, bool transient) {
  auto* k =
      new (m_FrictionPool) FrictionConstraint(shapeA, shapeB, tangent1, tangent2, point, transient);
  k->m_Pool = &m_FrictionPool;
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

namespace {

// Islands with fewer rows keep the sequential order in the coloured one: their sweeps are too
// short to share.
constexpr int kColouredMinRows = 512;

}  // namespace

bool ConstraintSolver::IsColoured(const Island& island) const {
  return m_World->GetSolverOrder() == SolverOrder::Coloured && island.m_Rows >= kColouredMinRows;
}

template <typename Visit>
void ConstraintSolver::VisitIslandsWithRows(Visit visit) {
  auto it = m_Islands.begin();
  while (it != m_Islands.end()) {
    Island* island = *it++;
    island->DropDeadConstraints();
    if (island->m_Rows == 0) {
      DeleteIsland(island);
    } else {
      visit(island);
    }
  }
}

void ConstraintSolver::Solve(float dt) {
  const WorkerThreads& workers = m_World->GetWorkers();
  if (!workers.IsParallel()) {
    VisitIslandsWithRows([&](Island* island) {
      if (!IsColoured(*island)) {
        island->Solve(m_Iterations, dt, m_Scratch);
      } else if (island->SolveRows(m_Iterations, dt, m_Scratch, &workers)) {
        island->FinishSolve();
      }
    });
    return;
  }
  // Islands share no movable body, and an island's rows write nothing but its own movable
  // bodies, so the islands are solved side by side; what goes back to the pools and the body
  // tables is done afterwards, island after island in list order.
  m_Solving.clear();
  VisitIslandsWithRows([this](Island* island) {
    if (!island->m_Asleep) m_Solving.push_back(island);
  });
  const int count = static_cast<int>(m_Solving.size());
  if (m_ThreadScratch.size() < static_cast<std::size_t>(workers.GetCount())) {
    m_ThreadScratch.resize(workers.GetCount());
  }
  m_Solved.assign(count, 0);
  // An island of the coloured order uses every thread for its sweeps, so those islands are
  // solved one after another; the others side by side. Which is solved when changes nothing:
  // they share no movable body.
  m_SideBySide.clear();
  for (int i = 0; i < count; ++i) {
    if (IsColoured(*m_Solving[i])) {
      m_Solved[i] = m_Solving[i]->SolveRows(m_Iterations, dt, m_ThreadScratch[0], &workers);
    } else {
      m_SideBySide.push_back(i);
    }
  }
  // The island with the most rows, often most of the step, is solved on the calling thread,
  // which made its contacts and has them in its caches; the others in list order.
  const int others = static_cast<int>(m_SideBySide.size());
  int largest = 0;
  for (int k = 1; k < others; ++k) {
    if (m_Solving[m_SideBySide[k]]->m_Rows > m_Solving[m_SideBySide[largest]]->m_Rows) largest = k;
  }
  auto solveIsland = [&](int part, int thread) {
    const int i = m_SideBySide[part == 0 ? largest : (part <= largest ? part - 1 : part)];
    m_Solved[i] = m_Solving[i]->SolveRows(m_Iterations, dt, m_ThreadScratch[thread]);
  };
  workers.Run(others, solveIsland);
  for (int i = 0; i < count; ++i) {
    if (m_Solved[i]) m_Solving[i]->FinishSolve();
  }
}
