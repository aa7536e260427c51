/*
 * Sends menu command ids to a scene host without a window and checks what they change: the current
 * scene, the layout, the camera, the mode, the pause and the debug views. The ids go in at two
 * places: OnMenuCommand, which notes the id in LastCommand, and WindowProcedure, through which the
 * simulation and debug view commands leave LastCommand alone. Neither is handed the host, so the
 * fixture has to create one before a command is sent. Part of the state is global and outlives a
 * test, so it has to be put back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "demo/DebugViewMenu.h"
#include "demo/DemoApplication.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/SceneHost.h"
#include "demo/SimulationMenu.h"
#include "demo/builders/DebugViewGeometry.h"
#include "demo/scenes/Scenes.h"
#include "kernel/Kernel.h"

namespace fs = std::filesystem;

namespace {

// The registry's rows, the scenes with content emptied: they build meshes and textures, which
// need a renderer, so here they switch with nothing to call, as scenes not built yet; the two
// empty scenes keep their callbacks.
std::vector<SceneRow> RowsWithoutContent() {
  // The rows are a copy, so emptying callbacks here leaves the registry as it is for other tests.
  std::vector<SceneRow> rows = SceneRows();
  for (SceneRow& row : rows) {
    if (row.number > 1) row.callbacks = {};
  }
  return rows;
}

// Menu commands without a window: check marks have nowhere to go, but the commands' effects on
// the application's state are all there. Scene switches restart the sound subsystem on SDL's
// silent driver and write its log lines into a scratch working directory.
class MenuCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The driver has to be chosen before the first scene switch, which starts the sound.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_Previous = fs::current_path();
    m_Directory = fs::temp_directory_path() / ("pellix-menu-" + std::to_string(::getpid()));
    fs::create_directories(m_Directory);
    // The working directory changes before the host switches scenes, or the log lines would land
    // in the directory the test was started from.
    fs::current_path(m_Directory);
    m_Host = std::make_unique<SceneHost>(RowsWithoutContent());
    m_Host->SwitchScene(0);
  }
  void TearDown() override {
    m_Host.reset();
    StopSoundSubsystem();
    // These globals outlive the fixture: the exit command, for one, leaves g_Running false, and
    // the next test in the same process would start with it.
    LastCommand = command::kDominoes1;
    DestructionVariant = 0;
    g_Running = true;
    // The process leaves the scratch directory before it is deleted, so later tests still have a
    // working directory that exists.
    fs::current_path(m_Previous);
    fs::remove_all(m_Directory);
  }

  fs::path m_Previous;
  fs::path m_Directory;
  std::unique_ptr<SceneHost> m_Host;
};

TEST_F(MenuCommandsTest, SceneCommandsSetTheLayoutAndSwitchWithAFreshCamera) {
  // Both values are moved off the scene's start, so the checks below can tell a reset camera from
  // an untouched one.
  m_Host->m_Camera.m_Yaw = 0.3f;
  m_Host->m_CameraDistance = 12.0f;
  OnMenuCommand(40019);
  EXPECT_EQ(m_Host->CurrentScene(), 6);
  EXPECT_EQ(DestructionVariant, 3);
  EXPECT_EQ(LastCommand, 40019);
  EXPECT_FLOAT_EQ(m_Host->m_CameraDistance, 90.0f);
  EXPECT_FLOAT_EQ(m_Host->m_Camera.m_Yaw, -0.7853981f);

  OnMenuCommand(40029);
  EXPECT_EQ(m_Host->CurrentScene(), 9);
  EXPECT_EQ(DestructionVariant, 3) << "a scene without layouts leaves the others' alone";
  OnMenuCommand(40002);
  EXPECT_EQ(m_Host->CurrentScene(), 1);
}

TEST_F(MenuCommandsTest, TogglesAndExitChangeOnlyTheirOwnStateAndTakeTheCheckMark) {
  // The starting values are read, not assumed, and each toggle is sent twice, because TearDown
  // does not put these two flags back.
  const bool locked = FrameRateLocked;
  const bool disabled = RenderingDisabled;
  OnMenuCommand(command::kLockFrameRate);
  EXPECT_EQ(FrameRateLocked, !locked);
  EXPECT_EQ(LastCommand, command::kLockFrameRate);
  OnMenuCommand(command::kNoRendering);
  EXPECT_EQ(RenderingDisabled, !disabled);
  OnMenuCommand(command::kNoRendering);
  OnMenuCommand(command::kLockFrameRate);
  EXPECT_EQ(FrameRateLocked, locked);
  EXPECT_EQ(RenderingDisabled, disabled);
  EXPECT_EQ(m_Host->CurrentScene(), 0);

  OnMenuCommand(12345);
  EXPECT_EQ(LastCommand, 12345) << "every command takes the check mark";
  EXPECT_TRUE(g_Running);
  OnMenuCommand(command::kExit);
  EXPECT_FALSE(g_Running);
}

TEST_F(MenuCommandsTest, ModeCommandsRebuildOnlyASceneWithBothInitAndShutdown) {
  OnMenuCommand(40029);  // no callbacks yet: the mode cannot change
  OnMenuCommand(command::kModeIdle);
  EXPECT_EQ(m_Host->SceneMode(), kSceneModeRun);
  // 40001 leads to scene 0, one of the two rows that RowsWithoutContent leaves with their
  // callbacks, so here the mode does change.
  OnMenuCommand(40001);
  OnMenuCommand(command::kModeIdle);
  EXPECT_EQ(m_Host->SceneMode(), kSceneModeIdle);
  OnMenuCommand(command::kModeRun);
  EXPECT_EQ(m_Host->SceneMode(), kSceneModeRun);
}

TEST_F(MenuCommandsTest, SimulationCommandsLeaveTheOriginalCheckMarksAlone) {
  OnMenuCommand(40002);
  m_Host->m_Camera.m_Yaw = 0.3f;
  // Goes by way of the window procedure, since OnMenuCommand would put the id into LastCommand and
  // the check for 40002 at the end would fail.
  const auto send = [](int id) {
    WindowProcedure(nullptr, platform::MessageKind::Command, static_cast<std::uintptr_t>(id), 0);
  };
  send(simulation_command::kPause);
  EXPECT_TRUE(m_Host->Simulation().IsPaused());
  send(simulation_command::kPause);
  EXPECT_FALSE(m_Host->Simulation().IsPaused());
  // The pause has just been lifted, so the pause seen after this command can only come from the
  // command itself.
  send(simulation_command::kSingleStep);
  EXPECT_TRUE(m_Host->Simulation().IsPaused()) << "a single step pauses first";
  EXPECT_TRUE(m_Host->Simulation().TakeSingleStep());
  send(simulation_command::kRestartScene);
  EXPECT_EQ(m_Host->CurrentScene(), 1);
  EXPECT_FLOAT_EQ(m_Host->m_Camera.m_Yaw, -0.7853981f) << "restarted as a switch to it";
  EXPECT_EQ(LastCommand, 40002);
  m_Host->Simulation().SetPaused(false);
}

TEST_F(MenuCommandsTest, DebugViewCommandsToggleTheirViewAndNothingElse) {
  OnMenuCommand(40002);
  const auto send = [](int id) {
    WindowProcedure(nullptr, platform::MessageKind::Command, static_cast<std::uintptr_t>(id), 0);
  };
  const struct {
    int command;
    unsigned view;
  } entries[] = {{debug_view_command::kContacts, kDebugContacts},
                 {debug_view_command::kBounds, kDebugBounds},
                 {debug_view_command::kIslands, kDebugIslands},
                 {debug_view_command::kSleep, kDebugSleep},
                 {debug_view_command::kJoints, kDebugJoints}};
  // Starts from no view at all, so a view left on by an earlier test would fail the first check.
  // The second loop turns the views off again, one by one.
  unsigned expected = 0;
  for (const auto& entry : entries) {
    send(entry.command);
    // The views add up as flags: after the second command the expected value is kDebugContacts |
    // kDebugBounds, so a command that switched off the view before it would fail.
    expected |= entry.view;
    EXPECT_EQ(GetDebugViews(), expected) << entry.command;
  }
  EXPECT_TRUE(m_Host->Watch().IsRecordWanted());
  for (const auto& entry : entries) {
    send(entry.command);
    expected &= ~entry.view;
    EXPECT_EQ(GetDebugViews(), expected) << entry.command;
  }
  EXPECT_FALSE(m_Host->Watch().IsRecordWanted());
  EXPECT_EQ(m_Host->CurrentScene(), 1);
  EXPECT_EQ(LastCommand, 40002) << "the scene's check mark stays";
  EXPECT_FALSE(m_Host->Simulation().IsPaused());
}

}  // namespace
