/*
 * Checks the step statistics against the worlds they are read from. The fixture plays the part of
 * the host: each frame it watches the world, brackets a possible step with BeforeAdvance and
 * AfterAdvance, and the tests then read counts, phase times, history or session totals. Times and
 * counts are asked for separately, and a change in what is wanted reaches the world at the next
 * frame. Counts are compared with the world's own bodies, contacts and islands, and times with
 * each other, since their absolute values depend on the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "demo/SceneRegistry.h"
#include "demo/SimulationControl.h"
#include "demo/StepStatistics.h"
#include "demo/WorldWatch.h"
#include "demo/builders/GroundBox.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "physics/dynamics/WorldView.h"

namespace {

// Rows of boxes on the ground, and optionally a hinged pair in the air; dominoes settings, so
// the rows fall asleep once they settle.
std::unique_ptr<PhysicsWorld> BoxWorld(int rows, bool hinge) {
  auto world = CreateSceneWorld(FindSceneByName("dominoes")->world);
  AddGroundBox(*world, {50.0f, 10.0f, 50.0f, 0.0f, -5.0f, 0.0f});
  for (int row = 0; row < rows; ++row) {
    for (int i = 0; i < 4; ++i) {
      RigidBody* box = world->m_Bodies.CreateBody();
      box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
      // Unit boxes 1.5 apart in a row and 3 between rows do not touch one another, and they start
      // at rest height, so they settle quickly.
      box->SetPosition(1.5f * i, 0.5f, 3.0f * row);
    }
  }
  if (hinge) {
    RigidBody* left = world->m_Bodies.CreateBody();
    left->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
    // The boxes sit either side of the hinge point (0, 8, -10), with a gap of 0.2 between them.
    // They are 10 behind the first row, clear of the other boxes.
    left->SetPosition(-0.6f, 8.0f, -10.0f);
    RigidBody* right = world->m_Bodies.CreateBody();
    right->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
    right->SetPosition(0.6f, 8.0f, -10.0f);
    world->m_Solver.CreateHingeJoint(left, right, 0.0f, 8.0f, -10.0f, 0.0f, 0.0f, 1.0f);
  }
  return world;
}

// Three layers of boxes on a six by six grid, settling onto the ground: every step has pairs to
// test, contacts to make and islands to solve.
std::unique_ptr<PhysicsWorld> PileWorld() {
  auto world = CreateSceneWorld(FindSceneByName("dominoes")->world);
  AddGroundBox(*world, {50.0f, 10.0f, 50.0f, 0.0f, -5.0f, 0.0f});
  for (int i = 0; i < 6; ++i) {
    for (int k = 0; k < 6; ++k) {
      for (int layer = 0; layer < 3; ++layer) {
        RigidBody* box = world->m_Bodies.CreateBody();
        box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
        // Each box starts 0.05 above what lies beneath it: the second layer's centre is at 1.6, so
        // its underside is at 1.1 over a top at 1.05. The pile therefore has to drop and settle.
        box->SetPosition(1.1f * i, 0.55f + 1.05f * layer, 1.1f * k);
      }
    }
  }
  return world;
}

// The statistics around frames of a Step scene, as the scene host keeps them.
class StepStatisticsTest : public testing::Test {
 protected:
  // While paused, a step is made only if TakeSingleStep hands out a pending request. AfterAdvance
  // runs in a frame without a step too, which is what lets a paused scene go on showing its
  // figures.
  void Advance(PhysicsWorld& world, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      m_Watch.Watch(world);
      m_Statistics.BeforeAdvance(world);
      if (!m_Simulation.IsPaused()) {
        world.Step(kSceneTimeStep);
      } else if (m_Simulation.TakeSingleStep()) {
        world.Step(kSceneTimeStep);
      }
      m_Statistics.AfterAdvance(world);
    }
  }
  void WatchAll() {
    m_Statistics.SetTimesWanted(true);
    m_Statistics.SetCountsWanted(true);
  }

  WorldWatch m_Watch;
  // Built from m_Watch, which must therefore be declared first.
  StepStatistics m_Statistics{m_Watch};
  SimulationControl m_Simulation;
};

struct CountsCase {
  const char* name;
  int rows;
  bool hinge;
  int frames;
};

void PrintTo(const CountsCase& c, std::ostream* out) {
  *out << c.name;
}

// Uses WithParamInterface because TestWithParam would bring in a second testing::Test base beside
// the fixture's.
class StepStatisticsCountsTest : public StepStatisticsTest,
                                 public testing::WithParamInterface<CountsCase> {};

TEST_P(StepStatisticsCountsTest, FiguresAreTheWorldsOwnCounts) {
  const CountsCase& c = GetParam();
  auto world = BoxWorld(c.rows, c.hinge);
  WatchAll();
  Advance(*world, c.frames);
  ASSERT_TRUE(m_Statistics.TakeFresh());
  const WorldCounts& counts = m_Statistics.GetCounts();

  const auto& bodies = world->m_Bodies.GetBodies();
  // The immovable ground is among the bodies but in neither the awake nor the asleep count. Three
  // rows give 13 bodies, of which awake and asleep together make 12.
  const auto movable = [](const RigidBody* b) { return !b->IsImmovable(); };
  const auto asleep = [](const RigidBody* b) { return !b->IsImmovable() && b->IsAsleep(); };
  EXPECT_EQ(counts.bodies, static_cast<int>(bodies.size()));
  EXPECT_EQ(counts.asleep, std::count_if(bodies.begin(), bodies.end(), asleep));
  EXPECT_EQ(counts.awake + counts.asleep, std::count_if(bodies.begin(), bodies.end(), movable));
  const StepRecord* record = world->GetStepRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(counts.contacts, static_cast<int>(WorldView(*world).GetContacts().size()));
  EXPECT_EQ(counts.islands, static_cast<int>(record->GetIslands().size()));
  EXPECT_EQ(counts.joints, c.hinge ? 1 : 0);
  // The figure is the highest pass count of a single island, not the sum over islands; with no
  // islands it is 0.
  int passes = 0;
  for (const IslandRecord& island : record->GetIslands()) passes = std::max(passes, island.passes);
  EXPECT_EQ(counts.solverPasses, passes);
}

// The hinged pair is read after 20 steps of 0.01: in 0.2 s it falls about 0.2 from a height of 8,
// so it is still in the air.
INSTANTIATE_TEST_SUITE_P(Worlds, StepStatisticsCountsTest,
                         testing::Values(CountsCase{"FirstFrame", 3, false, 1},
                                         CountsCase{"Settled", 3, false, 400},
                                         CountsCase{"WithHinge", 2, true, 20}),
                         [](const testing::TestParamInfo<CountsCase>& info) {
                           return std::string(info.param.name);
                         });

// The table compares the statistics with the world whatever its state, so its Settled case would
// pass even if nothing slept. This test pins down that all 12 boxes really are asleep after 400
// more steps.
TEST_F(StepStatisticsTest, SettledRowsAreCountedAsleepAndARunningWorldAwake) {
  auto world = BoxWorld(3, false);
  WatchAll();
  Advance(*world, 1);
  EXPECT_EQ(m_Statistics.GetCounts().awake, 12);
  Advance(*world, 400);
  EXPECT_EQ(m_Statistics.GetCounts().asleep, 12) << "the check the table relies on";
}

// With the panel's counts the world also copies its steps for inspection: that copy is a phase
// of its own, so the phases still fill the step.
class StepPhasesTest : public StepStatisticsTest, public testing::WithParamInterface<bool> {};

TEST_P(StepPhasesTest, PhaseTimesAddUpToTheStepTime) {
  constexpr int kFrames = 60;
  const bool recording = GetParam();
  auto world = PileWorld();
  m_Statistics.SetTimesWanted(true);
  m_Statistics.SetCountsWanted(recording);
  // Session totals keep growing, so the test works with the difference from this starting point.
  const StepPhaseTotals before = m_Statistics.GetSessionTotals();
  std::vector<double> phaseShares;
  for (int frame = 0; frame < kFrames; ++frame) {
    Advance(*world, 1);
    const StepPhaseMs& last = m_Statistics.GetLastStep();
    // Phases are parts of the step, so their sum can fall short of it but not exceed it.
    EXPECT_LE(last.SumOfPhases(), last.step);
    EXPECT_EQ(m_Statistics.GetHistory().back(), static_cast<float>(last.step));
    phaseShares.push_back(last.SumOfPhases() / last.step);
  }
  const StepPhaseTotals taken = m_Statistics.GetSessionTotals() - before;
  EXPECT_EQ(taken.steps, kFrames);
  const StepPhaseMs mean = MeanStep(taken);
  EXPECT_GT(mean.pairSearch, 0.0);
  EXPECT_GT(mean.contactCreation, 0.0);
  EXPECT_GT(mean.solver, 0.0);
  EXPECT_GT(mean.integration, 0.0);
  // The copying phase takes time exactly when counts are wanted.
  EXPECT_EQ(mean.record > 0.0, recording);
  EXPECT_LE(mean.SumOfPhases(), mean.step);
  // The median frame: one that lost the processor between two phases says nothing.
  std::nth_element(phaseShares.begin(), phaseShares.begin() + kFrames / 2, phaseShares.end());
  // Only index 30 of the 60 is sure to hold its sorted value after nth_element. There the phases
  // must cover at least 95 per cent of the step.
  EXPECT_GE(phaseShares[kFrames / 2], 0.95);
}

// Two instantiations, so that the test's name tells which mode failed.
INSTANTIATE_TEST_SUITE_P(TimesAlone, StepPhasesTest, testing::Values(false));
INSTANTIATE_TEST_SUITE_P(TimesAndCounts, StepPhasesTest, testing::Values(true));

TEST_F(StepStatisticsTest, NobodyWatchingCostsTheWorldNothing) {
  auto world = BoxWorld(2, false);
  Advance(*world, 3);
  EXPECT_FALSE(world->m_Profiler.IsTiming());
  EXPECT_EQ(world->m_Profiler.GetBlockCount(), 0);
  EXPECT_EQ(world->GetStepRecord(), nullptr);
  EXPECT_FALSE(m_Statistics.TakeFresh()) << "no figures when nobody asks";

  WatchAll();
  Advance(*world, 1);
  EXPECT_TRUE(world->m_Profiler.IsTiming());
  // Counts stay wanted, so this shows that timing stops on its own.
  m_Statistics.SetTimesWanted(false);
  Advance(*world, 1);
  EXPECT_FALSE(world->m_Profiler.IsTiming()) << "the panel closed: timing stops";
}

// Each world keeps its own totals, so a difference taken between two worlds would mean nothing.
// Ten rounds of two worlds must give exactly 20 steps.
TEST_F(StepStatisticsTest, WorldsTakingTurnsAreEachReadFromTheirOwnTotals) {
  auto first = BoxWorld(2, false);
  auto second = BoxWorld(4, false);
  m_Statistics.SetTimesWanted(true);
  const StepPhaseTotals before = m_Statistics.GetSessionTotals();
  for (int frame = 0; frame < 10; ++frame) {
    Advance(*first, 1);
    Advance(*second, 1);
  }
  const StepPhaseTotals taken = m_Statistics.GetSessionTotals() - before;
  EXPECT_EQ(taken.steps, 20) << "each turn is one step of its own world";
  EXPECT_GT(taken.stepNs, 0);
}

TEST_F(StepStatisticsTest, APausedFrameKeepsTheLastStepAndItsHistory) {
  auto world = BoxWorld(2, false);
  WatchAll();
  Advance(*world, 5);
  const std::size_t history = m_Statistics.GetHistory().size();
  const double last = m_Statistics.GetLastStep().step;
  m_Simulation.SetPaused(true);
  Advance(*world, 3);
  EXPECT_TRUE(m_Statistics.TakeFresh()) << "a paused scene still shows its figures";
  EXPECT_EQ(m_Statistics.GetHistory().size(), history);
  EXPECT_EQ(m_Statistics.GetLastStep().step, last);
  m_Simulation.RequestSingleStep();
  Advance(*world, 1);
  // The single step adds one entry, unless the history is already at its full length and can grow
  // no further.
  EXPECT_EQ(m_Statistics.GetHistory().size(),
            std::min(history + 1, StepStatistics::kHistoryLength));
}

}  // namespace
