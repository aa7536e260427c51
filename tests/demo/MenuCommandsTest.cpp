/*
 * Sends menu commands straight to their handlers and checks the global state they change: scene,
 * layout, camera, mode, check mark, pause and debug views. Scene, toggle and mode commands go in
 * through OnMenuCommand, while simulation and debug view commands arrive as Command messages
 * through WindowProcedure. Since this state is global, the fixture starts each test in empty scene
 * 0 and puts much of it back afterwards. A test that changes something the fixture does not reset,
 * such as the pause or a debug view, has to undo it itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "demo/DebugViewMenu.h"
#include "demo/DemoApplication.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/SimulationMenu.h"
#include "demo/builders/DebugViewGeometry.h"
#include "demo/builders/SimulationControl.h"
#include "demo/builders/WorldWatch.h"
#include "demo/scenes/Scenes.h"
#include "kernel/Kernel.h"

namespace fs = std::filesystem;

namespace {

// Menu commands without a window: check marks have nowhere to go, but the commands' effects on
// the application's state are all there. Scene switches restart the sound subsystem on SDL's
// silent driver and write its log lines into a scratch working directory.
class MenuCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    m_Previous = fs::current_path();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    m_Directory = fs::temp_directory_path() / ("pellix-menu-" + std::to_string(::getpid()));
    fs::create_directories(m_Directory);
    fs::current_path(m_Directory);
    FillSceneTable();
    // The scenes with content build meshes and textures, which need a renderer: here they
    // switch with nothing to call, as scenes not built yet; the two empty scenes keep theirs.
    for (int scene = kEmptyScene1 + 1; scene < kSceneCount; ++scene) SceneTable[scene] = {};
    // The empty scene is made current by assignment, not by a switch, so its Init is not called
    // here.
    CurrentSceneCallbacks = SceneTable[kEmptyScene0];
    CurrentScene = kEmptyScene0;
  }
  void TearDown() override {
    // Shutdown may be null, because a test can end in a scene whose table entry was emptied. It is
    // called before SceneMode is reset so that it receives the mode the scene was running in.
    if (CurrentSceneCallbacks.Shutdown) CurrentSceneCallbacks.Shutdown(SceneMode);
    CurrentSceneCallbacks = {};
    StopSoundSubsystem();
    SceneMode = kSceneModeRun;
    LastCommand = command::kDominoes1;
    DestructionVariant = 0;
    g_Running = true;
    // Leave the scratch directory before deleting it, or the process would be left in a directory
    // that no longer exists.
    fs::current_path(m_Previous);
    fs::remove_all(m_Directory);
  }

  fs::path m_Previous;
  fs::path m_Directory;
};

TEST_F(MenuCommandsTest, SceneCommandsSetTheLayoutAndSwitchWithAFreshCamera) {
  // Yaw and distance are moved first, so the values checked below can only come from the switch:
  // distance 90 and yaw minus a quarter of pi.
  g_Camera.m_Yaw = 0.3f;
  CameraDistance = 12.0f;
  OnMenuCommand(command::kDestruction3);
  EXPECT_EQ(CurrentScene, kDestructionScene);
  EXPECT_EQ(DestructionVariant, 3);
  EXPECT_EQ(LastCommand, command::kDestruction3);
  EXPECT_FLOAT_EQ(CameraDistance, 90.0f);
  EXPECT_FLOAT_EQ(g_Camera.m_Yaw, -0.7853981f);

  OnMenuCommand(command::kCar);
  EXPECT_EQ(CurrentScene, kCarScene);
  EXPECT_EQ(DestructionVariant, 3) << "a scene without layouts leaves the others' alone";
  OnMenuCommand(command::kEmptyScene1);
  EXPECT_EQ(CurrentScene, kEmptyScene1);
}

TEST_F(MenuCommandsTest, TogglesAndExitChangeOnlyTheirOwnStateAndTakeTheCheckMark) {
  // The fixture does not set these two flags, so the test compares with the values it finds and
  // sends each toggle twice to leave them as they were.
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
  EXPECT_EQ(CurrentScene, kEmptyScene0);

  // An arbitrary id still ends up in LastCommand and leaves the program running. kExit then clears
  // g_Running, which TearDown sets again for the next test.
  OnMenuCommand(12345);
  EXPECT_EQ(LastCommand, 12345) << "every command takes the check mark";
  EXPECT_TRUE(g_Running);
  OnMenuCommand(command::kExit);
  EXPECT_FALSE(g_Running);
}

TEST_F(MenuCommandsTest, ModeCommandsRebuildOnlyASceneWithBothInitAndShutdown) {
  OnMenuCommand(command::kCar);  // no callbacks yet: the mode cannot change
  OnMenuCommand(command::kModeIdle);
  EXPECT_EQ(SceneMode, kSceneModeRun);
  // The empty scene kept its callbacks in SetUp, so the idle command refused for the car now takes
  // effect, and kModeRun brings the mode back.
  OnMenuCommand(command::kEmptyScene0);
  OnMenuCommand(command::kModeIdle);
  EXPECT_EQ(SceneMode, kSceneModeIdle);
  OnMenuCommand(command::kModeRun);
  EXPECT_EQ(SceneMode, kSceneModeRun);
}

TEST_F(MenuCommandsTest, SimulationCommandsLeaveTheOriginalCheckMarksAlone) {
  OnMenuCommand(command::kEmptyScene1);
  // Moved off its start value so that the restart below has a visible effect.
  g_Camera.m_Yaw = 0.3f;
  const auto send = [](int id) {
    WindowProcedure(nullptr, platform::MessageKind::Command, static_cast<std::uintptr_t>(id), 0);
  };
  // One command both pauses and resumes: the first send sets the pause, the second clears it.
  send(simulation_command::kPause);
  EXPECT_TRUE(g_SimulationControl.IsPaused());
  send(simulation_command::kPause);
  EXPECT_FALSE(g_SimulationControl.IsPaused());
  send(simulation_command::kSingleStep);
  EXPECT_TRUE(g_SimulationControl.IsPaused()) << "a single step pauses first";
  EXPECT_TRUE(g_SimulationControl.TakeSingleStep());
  send(simulation_command::kRestartScene);
  EXPECT_EQ(CurrentScene, kEmptyScene1);
  EXPECT_FLOAT_EQ(g_Camera.m_Yaw, -0.7853981f) << "restarted as a switch to it";
  // Four simulation commands have gone through by now, yet LastCommand still holds the scene's own
  // id.
  EXPECT_EQ(LastCommand, command::kEmptyScene1);
  // The single step left the simulation control paused, and the fixture does not reset it, so
  // later tests rely on this line.
  g_SimulationControl.SetPaused(false);
}

TEST_F(MenuCommandsTest, DebugViewCommandsToggleTheirViewAndNothingElse) {
  OnMenuCommand(command::kEmptyScene1);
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
  // Starting from 0 assumes no view is on when the test begins. Each pass adds one bit, so after
  // contacts and bounds the mask must be exactly kDebugContacts | kDebugBounds.
  unsigned expected = 0;
  for (const auto& entry : entries) {
    send(entry.command);
    expected |= entry.view;
    EXPECT_EQ(GetDebugViews(), expected) << entry.command;
  }
  EXPECT_TRUE(g_WorldWatch.IsRecordWanted());
  // The same commands again clear the bits one by one, back to 0. That also leaves the global mask
  // as the next test needs it.
  for (const auto& entry : entries) {
    send(entry.command);
    expected &= ~entry.view;
    EXPECT_EQ(GetDebugViews(), expected) << entry.command;
  }
  EXPECT_FALSE(g_WorldWatch.IsRecordWanted());
  EXPECT_EQ(CurrentScene, kEmptyScene1);
  EXPECT_EQ(LastCommand, command::kEmptyScene1) << "the scene's check mark stays";
  EXPECT_FALSE(g_SimulationControl.IsPaused());
}

}  // namespace
