/*
 * Turns a world's growing profiler totals into figures per frame. BeforeAdvance sets the baseline
 * and AfterAdvance subtracts it, then feeds the difference to the session sum, the last step and
 * the history. The two calls must therefore enclose the frame's physics.
 */
#include "demo/StepStatistics.h"

#include "demo/WorldWatch.h"
#include "physics/dynamics/PhysicsWorld.h"

void StepStatistics::SetCountsWanted(bool wanted) {
  m_CountsWanted = wanted;
  m_Watch.SetRecordWanted(WorldWatch::kStatistics, wanted);
}

void StepStatistics::BeforeAdvance(PhysicsWorld& world) {
  Profiler& profiler = world.m_Profiler;
  if (!m_TimesWanted) {
    if (profiler.IsTiming()) profiler.DisableTiming();
    return;
  }
  // A world that starts timing, or another world (a scene switch or restart), is read from its
  // own totals on.
  if (!profiler.IsTiming() || &world != m_World) {
    profiler.EnableTiming();
    m_World = &world;
    m_Before = ReadStepPhases(profiler);
  }
}

void StepStatistics::AfterAdvance(const PhysicsWorld& world) {
  if (m_CountsWanted) m_Counts = WorldView(world).GetCounts();
  m_Fresh = m_CountsWanted || m_TimesWanted;
  if (!m_TimesWanted) return;
  const StepPhaseTotals now = ReadStepPhases(world.m_Profiler);
  const StepPhaseTotals added = now - m_Before;
  m_Before = now;
  // A frame that timed no step keeps the previous step and history, and avoids a false zero in the
  // graph.
  if (added.steps <= 0) return;
  m_Session += added;
  m_LastStep = MeanStep(added);
  m_History.push_back(static_cast<float>(m_LastStep.step));
  if (m_History.size() > kHistoryLength) m_History.pop_front();
}

bool StepStatistics::TakeFresh() {
  const bool fresh = m_Fresh;
  m_Fresh = false;
  return fresh;
}
