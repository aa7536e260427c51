/*
 * Checks the statistics panel from the menu command down to its text and graph. A frame advanced
 * by the host gathers the figures, and RefreshStatisticsPanel then turns them into lines, so a
 * test must run a frame before each refresh that should show figures. Whether the panel is shown
 * is state outside the fixture, shared by the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo/HostWithWorld.h"
#include "demo/SimulationMenu.h"
#include "demo/StatisticsPanel.h"
#include "demo/StepStatistics.h"
#include "demo/builders/GroundBox.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "platform/InfoPanel.h"

namespace {

class StatisticsPanelTest : public testing::Test {
 protected:
  StatisticsPanelTest() : m_World(&m_Scene.World()) {
    AddGroundBox(*m_World, {50.0f, 10.0f, 50.0f, 0.0f, -5.0f, 0.0f});
    RigidBody* box = m_World->m_Bodies.CreateBody();
    box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
    box->SetPosition(0.0f, 3.0f, 0.0f);
  }
  // Hides the panel again, or the next test's toggle would start from a shown panel.
  void TearDown() override { ShowStatisticsPanel(false); }

  // A clock of 0 will do, because dominoes is a Step scene and moves by its fixed step whatever
  // the clock.
  void Frame() { m_Scene.Advance(0); }

  // Must be declared before m_World, whose initializer asks it for the world.
  HostWithWorld m_Scene{"dominoes"};
  PhysicsWorld* m_World;
};

TEST_F(StatisticsPanelTest, TheMenuCommandTogglesThePanelAndTheWorldsTiming) {
  OnSimulationCommand(simulation_command::kStatistics);
  EXPECT_TRUE(IsStatisticsPanelShown());
  // The command alone does not reach the world; timing is switched by the next frame.
  Frame();
  EXPECT_TRUE(m_World->m_Profiler.IsTiming());
  EXPECT_NE(m_World->GetStepRecord(), nullptr);
  OnSimulationCommand(simulation_command::kStatistics);
  EXPECT_FALSE(IsStatisticsPanelShown());
  Frame();
  EXPECT_FALSE(m_World->m_Profiler.IsTiming());
}

TEST_F(StatisticsPanelTest, ShowsTheFrameFiguresBelowTheLogoOrSaysTheSceneHasNoPhysics) {
  ShowStatisticsPanel(true);
  Frame();
  RefreshStatisticsPanel(600);
  const platform::InfoPanel& panel = StatisticsPanel();
  EXPECT_TRUE(panel.visible);
  EXPECT_FLOAT_EQ(panel.top, 100.0f) << "the logo takes the top sixth";
  ASSERT_FALSE(panel.lines.empty());
  // The ground counts as a body but is neither awake nor asleep, hence two bodies and one awake.
  EXPECT_EQ(panel.lines[0], "bodies 2: 1 awake, 0 asleep");
  ASSERT_FALSE(panel.graph.empty());
  EXPECT_EQ(panel.graph.back(), static_cast<float>(m_Scene.Host().Statistics().GetLastStep().step));
  EXPECT_GE(panel.graphMax, panel.graph.back());

  RefreshStatisticsPanel(600);  // a frame in which no world advanced
  ASSERT_EQ(panel.lines.size(), 1u);
  EXPECT_EQ(panel.lines[0], "no physics in this scene");
  EXPECT_TRUE(panel.graph.empty());
}

TEST(StatisticsPanelWidthTest, ThePanelHoldsItsLinesAtFiveDigitCounts) {
  WorldCounts counts;
  counts.recorded = true;
  // Five digits in each count of bodies; only the width of the text matters here, not whether the
  // counts add up.
  counts.bodies = 20190;
  counts.awake = 19999;
  counts.asleep = 10191;
  counts.contacts = 88888;
  counts.islands = 12345;
  counts.joints = 10000;
  counts.solverPasses = 99999;
  StepPhaseMs step;
  step.step = 999.999;
  const std::string& widest = StatisticsPanel().widestLine;
  EXPECT_EQ(widest, "bodies 99999: 99999 awake, 99999 asleep");
  for (const std::string& line : StatisticsLines(counts, step, 1)) {
    // The panel's font gives every character the same width.
    EXPECT_LE(line.size(), widest.size()) << line;
  }
  EXPECT_EQ(StatisticsLines(counts, step, 1)[0], "bodies 20190: 19999 awake, 10191 asleep");
}

}  // namespace
