/*
 * Checks the statistics panel over a small world of a ground box and one falling box: the menu
 * command that shows it, and the lines and graph it fills. Frame advances the world, and
 * RefreshStatisticsPanel then turns that frame's figures into panel content. Whether the panel is
 * shown is global state, so TearDown hides it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo/SimulationMenu.h"
#include "demo/StatisticsPanel.h"
#include "demo/builders/GroundBox.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/StepStatistics.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "platform/InfoPanel.h"

namespace {

class StatisticsPanelTest : public testing::Test {
 protected:
  StatisticsPanelTest() : m_World(CreateSceneWorld(scene_worlds::kDominoes)) {
    AddGroundBox(*m_World, {50.0f, 10.0f, 50.0f, 0.0f, -5.0f, 0.0f});
    RigidBody* box = m_World->m_Bodies.CreateBody();
    box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
    box->SetPosition(0.0f, 3.0f, 0.0f);
  }
  void TearDown() override { ShowStatisticsPanel(false); }

  void Frame() { AdvanceSceneWorld(*m_World, scene_worlds::kDominoes, kSceneTimeStep, 0); }

  std::unique_ptr<PhysicsWorld> m_World;
};

TEST_F(StatisticsPanelTest, TheMenuCommandTogglesThePanelAndTheWorldsTiming) {
  OnSimulationCommand(simulation_command::kStatistics);
  EXPECT_TRUE(IsStatisticsPanelShown());
  // The world's timing is checked only after a frame has advanced it with the new setting.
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
  // A height of 600 puts the panel's top at 600 / 6 = 100.
  RefreshStatisticsPanel(600);
  const platform::InfoPanel& panel = StatisticsPanel();
  EXPECT_TRUE(panel.visible);
  EXPECT_FLOAT_EQ(panel.top, 100.0f) << "the logo takes the top sixth";
  ASSERT_FALSE(panel.lines.empty());
  // The ground counts among the 2 bodies but is neither awake nor asleep.
  EXPECT_EQ(panel.lines[0], "bodies 2: 1 awake, 0 asleep");
  ASSERT_FALSE(panel.graph.empty());
  EXPECT_EQ(panel.graph.back(), static_cast<float>(g_StepStatistics.GetLastStep().step));
  EXPECT_GE(panel.graphMax, panel.graph.back());

  // panel is a reference, so it shows the new content without being fetched again.
  RefreshStatisticsPanel(600);  // a frame in which no world advanced
  ASSERT_EQ(panel.lines.size(), 1u);
  EXPECT_EQ(panel.lines[0], "no physics in this scene");
  EXPECT_TRUE(panel.graph.empty());
}

}  // namespace
