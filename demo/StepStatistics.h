#pragma once

#include <deque>

#include "demo/StepPhases.h"
#include "physics/dynamics/WorldView.h"

class PhysicsWorld;
class WorldWatch;

// The running scene's live figures: its world's counts and the milliseconds of its steps, phase
// by phase. Worlds time their steps only while someone reads the times (the statistics panel,
// --stats) and record them only while someone reads the counts (the panel), so a world nobody
// watches pays nothing.
class StepStatistics {
 public:
  // The counts are read from the step records the watch keeps on for them.
  explicit StepStatistics(WorldWatch& watch) : m_Watch(watch) {}

  static constexpr std::size_t kHistoryLength = 120;

  void SetTimesWanted(bool wanted) { m_TimesWanted = wanted; }
  // The counts come from the worlds' step records, which the world watch keeps on for them.
  void SetCountsWanted(bool wanted);

  // Before a frame's physics (after the world watch has seen the world): the world starts or
  // stops timing its steps, as wanted.
  void BeforeAdvance(PhysicsWorld& world);
  // After it: the world's counts, and the phases of the steps the frame took.
  void AfterAdvance(const PhysicsWorld& world);

  const WorldCounts& GetCounts() const { return m_Counts; }
  // The mean step of the last frame that stepped (one step in most scenes).
  const StepPhaseMs& GetLastStep() const { return m_LastStep; }
  // Milliseconds of the last steps, oldest first.
  const std::deque<float>& GetHistory() const { return m_History; }
  // Every timed step since start-up.
  const StepPhaseTotals& GetSessionTotals() const { return m_Session; }
  // True once after each frame that advanced a world: a scene without physics has no figures.
  bool TakeFresh();

 private:
  WorldWatch& m_Watch;
  bool m_TimesWanted = false;
  bool m_CountsWanted = false;
  bool m_Fresh = false;
  const PhysicsWorld* m_World = nullptr;
  StepPhaseTotals m_Before;
  WorldCounts m_Counts;
  StepPhaseMs m_LastStep;
  std::deque<float> m_History;
  StepPhaseTotals m_Session;
};
