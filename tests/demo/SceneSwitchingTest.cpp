/*
 * Checks which callbacks run, and in what order, when a scene is chosen again or the scene mode
 * changes, and what each of these resets. A stub scene in slot kEmptyScene1 adds its calls to
 * g_Calls, and music starts are counted from the log file. Choosing the scene again renews scene,
 * camera and music, while a mode change rebuilds only the scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/DemoApplication.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"

namespace fs = std::filesystem;

namespace {

// What the recording scene's callbacks saw, in order: "init 1", "shutdown 1", ...
std::vector<std::string> g_Calls;

void RecordInit(int mode) {
  g_Calls.push_back("init " + std::to_string(mode));
}
void RecordShutdown(int mode) {
  g_Calls.push_back("shutdown " + std::to_string(mode));
}

// The empty scene slot 1 holds a scene that only records its callbacks; the music system it
// restarts writes its log into a scratch working directory.
class SceneSwitchingTest : public testing::Test {
 protected:
  void SetUp() override {
    m_Previous = fs::current_path();
    m_Directory = fs::temp_directory_path() / ("pellix-switch-" + std::to_string(::getpid()));
    fs::create_directories(m_Directory);
    fs::current_path(m_Directory);
    m_Saved = SceneTable[kEmptyScene1];
    SceneTable[kEmptyScene1] = {RecordInit, RecordShutdown, nullptr, nullptr, nullptr, nullptr};
    SceneMode = kSceneModeRun;
    // This switch makes the stub current and records its Init. Clearing g_Calls afterwards lets
    // each test start from an empty list.
    SwitchScene(kEmptyScene1);
    g_Calls.clear();
  }
  void TearDown() override {
    // The callbacks are dropped without calling Shutdown, which the stub does not need as it holds
    // nothing. The saved table entry then goes back for other tests.
    CurrentSceneCallbacks = {};
    SceneTable[kEmptyScene1] = m_Saved;
    StopSoundSubsystem();
    SceneMode = kSceneModeRun;
    fs::current_path(m_Previous);
    fs::remove_all(m_Directory);
  }

  // How many times a music system has started in this test's working directory.
  static int MusicStarts() {
    // The path is relative, so this works only while the scratch directory is current. If the file
    // is missing, the loop reads nothing and the count is 0.
    std::ifstream log("log.txt");
    int starts = 0;
    for (std::string line; std::getline(log, line);) {
      starts += line == "DirectSound subsystem successfully Initialized";
    }
    return starts;
  }

  DemoScene m_Saved;
  fs::path m_Previous;
  fs::path m_Directory;
};

TEST_F(SceneSwitchingTest, ChoosingTheActiveScenesCommandAgainRebuildsItWithAFreshCameraAndMusic) {
  const float startYaw = g_Camera.m_Yaw;
  const float startDistance = CameraDistance;
  const int musicStarts = MusicStarts();
  // Both values are moved away from the start, so equality afterwards proves that the switch reset
  // them.
  g_Camera.m_Yaw = startYaw + 2.0f;
  CameraDistance = startDistance + 3.0f;

  OnMenuCommand(command::kEmptyScene1);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"shutdown 1", "init 1"}));
  EXPECT_EQ(CurrentScene, kEmptyScene1);
  EXPECT_EQ(g_Camera.m_Yaw, startYaw);
  EXPECT_EQ(CameraDistance, startDistance);
  EXPECT_EQ(MusicStarts(), musicStarts + 1);
}

TEST_F(SceneSwitchingTest, SetSceneModeRebuildsOnlyForTheOtherModeAndKeepsTheCamera) {
  g_Camera.m_Yaw = 2.0f;
  CameraDistance = 3.0f;
  const int musicStarts = MusicStarts();

  SetSceneMode(kSceneModeRun);
  EXPECT_TRUE(g_Calls.empty()) << "the current mode does nothing";

  // Shutdown receives the mode being left and Init the new one: from run (1) to idle (0) gives
  // "shutdown 1", then "init 0".
  SetSceneMode(kSceneModeIdle);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"shutdown 1", "init 0"}));
  EXPECT_EQ(SceneMode, kSceneModeIdle);
  SetSceneMode(kSceneModeRun);
  // The list is not cleared in between, so it holds both changes in order.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"shutdown 1", "init 0", "shutdown 0", "init 1"}));
  EXPECT_EQ(g_Camera.m_Yaw, 2.0f);
  EXPECT_EQ(CameraDistance, 3.0f);
  EXPECT_EQ(MusicStarts(), musicStarts) << "the music system is kept";
}

// A scene that could not be built again, lacking Init or Shutdown, keeps its mode.
TEST_F(SceneSwitchingTest, SetSceneModeChangesNothingWithoutBothInitAndShutdown) {
  struct Case {
    const char* what;
    DemoScene callbacks;
  };
  const Case cases[] = {{"no Shutdown", {RecordInit, nullptr, nullptr, nullptr, nullptr, nullptr}},
                        {"no Init", {nullptr, RecordShutdown, nullptr, nullptr, nullptr, nullptr}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SwitchScene takes the callbacks from the table, so the entry is replaced first. Clearing
    // g_Calls then drops whatever the switch itself called, leaving only what SetSceneMode does.
    SceneTable[kEmptyScene1] = c.callbacks;
    SwitchScene(kEmptyScene1);
    g_Calls.clear();
    SetSceneMode(kSceneModeIdle);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(SceneMode, kSceneModeRun);
  }
}

}  // namespace
