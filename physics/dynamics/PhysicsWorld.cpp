#include "physics/dynamics/PhysicsWorld.h"

#include <cstddef>

PhysicsWorld::PhysicsWorld() : m_Bodies(this), m_Solver(this) {}

PhysicsWorld::~PhysicsWorld() {
  // The pair records hold the shapes' collision objects; they go before the shapes.
  m_PairCache.Clear();
  m_Bodies.DestroyAll();
}

void PhysicsWorld::SetGravity(float x, float y, float z) {
  const Vec3 gravity(x, y, z);
  m_Bodies.SetGravity(gravity);
  for (RigidBody* body : m_Bodies.GetBodies()) {
    if (!body->IsImmovable()) body->m_GravityForce = gravity * body->m_Mass;
  }
}

void PhysicsWorld::SetSolverIterations(int iterations) {
  if (iterations > 1) m_Solver.SetIterations(iterations);
}

void PhysicsWorld::EnableStepRecord() {
  if (m_StepRecord == nullptr) m_StepRecord = std::make_unique<StepRecord>();
}

void PhysicsWorld::Step(float dt) {
  m_Profiler.Mark("other");
  m_Profiler.Mark("Total Time");
  m_Profiler.Mark("Total Time");
  m_Profiler.Mark("all collisions");
  if (m_SleepingEnabled) {
    CollidePairsSleeping(dt);
  } else {
    CollidePairsAll(dt);
  }
  m_Profiler.Mark("all collisions");
  // The record is taken outside the solver's marks so that inspecting does not count as solving.
  if (m_StepRecord != nullptr) {
    m_Profiler.Mark("step record");
    m_StepRecord->CaptureBeforeSolve(m_Solver);
    m_Profiler.Mark("step record");
  }
  m_Profiler.Mark("joints");
  m_Solver.Solve(dt);
  m_Profiler.Mark("joints");
  if (m_StepRecord != nullptr) {
    m_Profiler.Mark("step record");
    m_StepRecord->CaptureAfterSolve(m_Solver);
    m_Profiler.Mark("step record");
  }
  m_Profiler.Mark("integration");
  IntegrateAll(dt);
  m_Profiler.Mark("integration");
  m_Profiler.Mark("other");
}

template <typename SleepChanges>
void PhysicsWorld::IntegrateBodies(int first, int end, float dt, SleepChanges sleepChange) {
  const auto& bodies = m_Bodies.GetBodies();
  // The bodies, their shape lists and their shapes lie scattered over the heap; each is fetched
  // a few bodies ahead of the stage that reads it, so that the misses overlap the integration
  // of the bodies before it.
  constexpr int kStageAhead = 4;
  for (int i = end - 1; i >= first; --i) {
    if (i >= first + 3 * kStageAhead) bodies[i - 3 * kStageAhead]->PrefetchForIntegration();
    if (i >= first + 2 * kStageAhead) bodies[i - 2 * kStageAhead]->PrefetchShapeList();
    if (i >= first + kStageAhead) bodies[i - kStageAhead]->PrefetchShapesForIntegration();
    const RigidBody::SleepChange change = bodies[i]->Advance(dt);
    if (change != RigidBody::SleepChange::kNone) sleepChange(bodies[i], change);
  }
}

void PhysicsWorld::IntegrateAll(float dt) {
  const int n = static_cast<int>(m_Bodies.GetBodies().size());
  constexpr int kBodiesPerPart = 256;
  const int parts = m_Workers.PartsFor(n, kBodiesPerPart);
  if (parts == 1) {
    IntegrateBodies(0, n, dt, [](RigidBody* body, RigidBody::SleepChange change) {
      body->ApplySleepChange(change);
    });
    return;
  }
  // A body's integration reads and writes the body and its shapes alone; what it did to its
  // sleep goes to the body list's sets afterwards (their order does not matter).
  if (m_SleepChanges.size() < static_cast<std::size_t>(parts)) m_SleepChanges.resize(parts);
  auto integratePart = [&](int p, int) {
    auto& changes = m_SleepChanges[p];
    changes.clear();
    IntegrateBodies(WorkerThreads::PartBegin(n, parts, p),
                    WorkerThreads::PartBegin(n, parts, p + 1), dt,
                    [&changes](RigidBody* body, RigidBody::SleepChange change) {
                      changes.emplace_back(body, change);
                    });
  };
  m_Workers.Run(parts, integratePart);
  for (int p = 0; p < parts; ++p) {
    for (const auto& [body, change] : m_SleepChanges[p]) body->ApplySleepChange(change);
  }
}

void PhysicsWorld::Update(std::uint32_t nowMs, float maxStep, int maxSteps) {
  // Unsigned subtraction reads a clock that wrapped as a long elapsed time.
  const float elapsed = static_cast<float>(nowMs - m_LastUpdateMs) * 0.001f;
  if (elapsed <= 0.0f) return;
  // Capped before it becomes an int: after a long pause the ratio passes the int range.
  const float ratio = elapsed / maxStep;
  const int steps = ratio >= static_cast<float>(maxSteps) ? maxSteps : static_cast<int>(ratio) + 1;
  const float perStep = elapsed / static_cast<float>(steps);
  const float h = (perStep < maxStep) ? perStep : maxStep;
  for (int i = 0; i < steps; ++i) Step(h);
  m_LastUpdateMs = nowMs;
}
