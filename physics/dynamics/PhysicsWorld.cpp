#include "physics/dynamics/PhysicsWorld.h"

#include <cstddef>

#include "physics/collision/PairAlgorithmCache.h"

PhysicsWorld::PhysicsWorld() : m_Bodies(this), m_Solver(this) {}

PhysicsWorld::~PhysicsWorld() {
  // The library-driven contact tests keep a program-wide pair cache; it is cleared here first.
  ClearPairAlgorithmCache();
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
  const auto& bodies = m_Bodies.GetBodies();
  m_Profiler.Mark("integration");
  // The bodies, their shape lists and their shapes lie scattered over the heap; each is fetched
  // a few bodies ahead of the stage that reads it, so that the misses overlap the integration
  // of the bodies before it.
  constexpr std::size_t kStageAhead = 4;
  for (std::size_t i = bodies.size(); i-- > 0;) {
    if (i >= 3 * kStageAhead) bodies[i - 3 * kStageAhead]->PrefetchForIntegration();
    if (i >= 2 * kStageAhead) bodies[i - 2 * kStageAhead]->PrefetchShapeList();
    if (i >= kStageAhead) bodies[i - kStageAhead]->PrefetchShapesForIntegration();
    bodies[i]->Integrate(dt);
  }
  m_Profiler.Mark("integration");
  m_Profiler.Mark("other");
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
