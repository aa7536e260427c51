#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoApplication.h"
#include "demo/MenuCommands.h"
#include "demo/SceneHost.h"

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
    MakeHost({RecordInit, RecordShutdown, nullptr, nullptr, nullptr, nullptr});
  }
  void TearDown() override {
    m_Host.reset();
    StopSoundSubsystem();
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

  // A host whose scene 1 has these callbacks, switched to it.
  void MakeHost(const DemoScene& callbacks) {
    m_Host.reset();
    std::vector<SceneRow> rows = SceneRows();
    for (SceneRow& row : rows) {
      if (row.number == 1) row.callbacks = callbacks;
    }
    m_Host = std::make_unique<SceneHost>(rows);
    m_Host->SwitchScene(1);
    g_Calls.clear();
  }

  std::unique_ptr<SceneHost> m_Host;
  fs::path m_Previous;
  fs::path m_Directory;
};

TEST_F(SceneSwitchingTest, ChoosingTheActiveScenesCommandAgainRebuildsItWithAFreshCameraAndMusic) {
  const float startYaw = m_Host->m_Camera.m_Yaw;
  const float startDistance = m_Host->m_CameraDistance;
  const int musicStarts = MusicStarts();
  m_Host->m_Camera.m_Yaw = startYaw + 2.0f;
  m_Host->m_CameraDistance = startDistance + 3.0f;

  OnMenuCommand(40002);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"shutdown 1", "init 1"}));
  EXPECT_EQ(m_Host->CurrentScene(), 1);
  EXPECT_EQ(m_Host->m_Camera.m_Yaw, startYaw);
  EXPECT_EQ(m_Host->m_CameraDistance, startDistance);
  EXPECT_EQ(MusicStarts(), musicStarts + 1);
}

TEST_F(SceneSwitchingTest, SetSceneModeRebuildsOnlyForTheOtherModeAndKeepsTheCamera) {
  m_Host->m_Camera.m_Yaw = 2.0f;
  m_Host->m_CameraDistance = 3.0f;
  const int musicStarts = MusicStarts();

  m_Host->SetSceneMode(kSceneModeRun);
  EXPECT_TRUE(g_Calls.empty()) << "the current mode does nothing";

  m_Host->SetSceneMode(kSceneModeIdle);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"shutdown 1", "init 0"}));
  EXPECT_EQ(m_Host->SceneMode(), kSceneModeIdle);
  m_Host->SetSceneMode(kSceneModeRun);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"shutdown 1", "init 0", "shutdown 0", "init 1"}));
  EXPECT_EQ(m_Host->m_Camera.m_Yaw, 2.0f);
  EXPECT_EQ(m_Host->m_CameraDistance, 3.0f);
  EXPECT_EQ(MusicStarts(), musicStarts) << "the music system is kept";
}

// A session ends by shutting its scene down, and the host goes after it: both the live loop and a
// headless run end so.
TEST_F(SceneSwitchingTest, TheEndOfASessionShutsTheSceneDownOnce) {
  m_Host->ShutdownScene();
  m_Host->SetSceneMode(kSceneModeIdle);
  m_Host.reset();
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"shutdown 1"}));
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
    MakeHost(c.callbacks);
    m_Host->SetSceneMode(kSceneModeIdle);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(m_Host->SceneMode(), kSceneModeRun);
  }
}

}  // namespace
