#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/AutomationOptions.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/ResourceScript.h"
#include "demo/SceneRegistry.h"
#include "e2e/PngImage.h"
#include "kernel/ApplicationWindowProcedure.h"
#include "kernel/Kernel.h"
#include "platform/Keyboard.h"
#include "platform/Resources.h"
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

namespace {

// What the recording scene saw in one frame.
struct FrameRecord {
  bool texturingOption = true;   // TexturingEnabled when the tick ran
  bool texturedTick = false;     // texturing on in the renderer while the scene drew
  bool texturedOverlay = false;  // texturing on while the scene drew its overlay lines
};

std::vector<FrameRecord> g_Frames;
bool g_HoldEscapeFromFirstTick = false;

void RecordTick(float, int, bool) {
  if (g_Frames.empty() && g_HoldEscapeFromFirstTick) {
    platform::InjectKeyState(platform::Key::Escape, true);
  }
  FrameRecord frame;
  frame.texturingOption = TexturingEnabled;
  frame.texturedTick = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
  g_Frames.push_back(frame);
}

void RecordOverlay() {
  if (g_Frames.empty()) return;
  g_Frames.back().texturedOverlay = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
}

void Ignore(int) {}

const DemoScene kRecordingScene = {Ignore, Ignore, RecordTick, Ignore, nullptr, RecordOverlay};

// Whether the main window counts as active for the whole session, whatever the display server
// says about its focus.
bool g_WindowActive = true;

// The demo's window procedure, after which the window's activation is pinned.
std::intptr_t PinnedWindowProcedure(platform::Window* window, platform::MessageKind kind,
                                    std::uintptr_t first, std::intptr_t second) {
  const std::intptr_t result = WindowProcedure(window, kind, first, second);
  g_Kernel->m_Active = g_WindowActive;
  return result;
}

// Whole sessions of the demo in this process: the kernel reads a stored settings.ini (windowed
// 800 x 600, OpenGL), the loop starts in the empty scene 1 and the recording scene takes over
// with the first menu command; the frame count of the automation options ends the session as
// the Exit command does. Data comes from the generated run directory.
class DemoLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    // The empty scene 1 is the recording scene while the test runs.
    m_EmptyScene = *FindSceneByNumber(1);
    SceneRow recording = m_EmptyScene;
    recording.callbacks = kRecordingScene;
    SceneRegistration{recording};
    // Without a display server SDL draws offscreen.
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    m_Previous = fs::current_path();
    m_Directory =
        fs::temp_directory_path() / ("pellix-loop-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_Directory);
    for (const char* folder : {"data", "dice"}) {
      fs::create_directory_symlink(fs::absolute(GeneratedRunDirectory() / folder),
                                   m_Directory / folder);
    }
    fs::current_path(m_Directory);
    resources::AddProgramResources(m_Module);
    std::ofstream("settings.ini") << "DirectX   =\t0\nWindowed  =\t1\nWidth     =\t800\n"
                                     "Height    =\t600\nBitDepth  =\t32\n";
  }
  void TearDown() override {
    SceneRegistration{m_EmptyScene};
    platform::ClearInjectedKeys();
    g_Automation = AutomationOptions();
    g_Running = true;
    g_ApplicationWindowProcedure = platform::DefaultWindowProcedure;
    TexturingEnabled = true;
    RenderingDisabled = false;
    LastCommand = command::kDominoes1;
    fs::current_path(m_Previous);
    fs::remove_all(m_Directory);
  }

  // Runs a session of at most `frames` frames in which the recording scene takes over at once
  // and these menu commands follow.
  void RunRecordedSession(int frames, const std::vector<int>& commands, bool active) {
    std::vector<int> all = {40002};
    all.insert(all.end(), commands.begin(), commands.end());
    RunSession(frames, all, active, 1);
  }

  // Runs a session of at most `frames` frames from the start scene with these menu commands.
  void RunSession(int frames, const std::vector<int>& commands, bool active, int startScene) {
    g_Frames.clear();
    g_Running = true;
    g_WindowActive = active;
    g_Automation = AutomationOptions();
    g_Automation.startScene = startScene;
    g_Automation.frames = frames;
    g_Automation.unlocked = true;
    g_Automation.screenshot = (m_Directory / "last-frame.png").string();
    g_Automation.commands = commands;
    Kernel kernel(&m_Module);
    ASSERT_NE(g_Kernel, nullptr);
    g_ApplicationWindowProcedure = PinnedWindowProcedure;
    kernel.m_Active = active;
    kernel.Run();
    m_EndedByFrameCount = !g_Running;
  }

  platform::ResourceModule m_Module;
  fs::path m_Previous;
  fs::path m_Directory;
  SceneRow m_EmptyScene{};
  bool m_EndedByFrameCount = false;
};

// Escape held ends the loop after the frame in which it is seen, but only while the main window
// is active.
TEST_F(DemoLoopTest, EscapeEndsTheSessionOnlyWhileTheWindowIsActive) {
  struct Case {
    bool active;
    bool endsAtOnce;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.active ? "active" : "inactive");
    g_HoldEscapeFromFirstTick = true;
    RunRecordedSession(40, {}, c.active);
    g_HoldEscapeFromFirstTick = false;
    platform::ClearInjectedKeys();
    if (c.endsAtOnce) {
      EXPECT_EQ(g_Frames.size(), 1u) << "frames drawn with Escape held";
      EXPECT_FALSE(m_EndedByFrameCount);
    } else {
      EXPECT_GT(g_Frames.size(), 1u) << "frames drawn with Escape held";
      EXPECT_TRUE(m_EndedByFrameCount) << "the session ran to its frame count";
    }
  }
}

// "No Rendering" leaves the dominoes undrawn, while the frame still gets its overlay: the
// scene's instruction lines at the lower left, the frames-per-second figure at (10, 10) and the
// logo in the top right quarter-width, sixth-height corner.
TEST_F(DemoLoopTest, NoRenderingDrawsNoSceneButTheOverlayFigureAndLogo) {
  RunSession(30, {command::kNoRendering}, true, 2);
  ASSERT_TRUE(m_EndedByFrameCount);
  PngImage shot;
  ASSERT_TRUE(ReadPng((m_Directory / "last-frame.png").c_str(), shot));
  ASSERT_EQ(shot.width, 800);
  ASSERT_EQ(shot.height, 600);
  // Rows from the top. Lit: anything brighter than the black the frame is cleared to.
  auto litPixels = [&shot](int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const png_byte* p = &shot.rgb[(std::size_t(y) * shot.width + x) * 3];
        lit += p[0] + p[1] + p[2] > 96;
      }
    }
    return lit;
  };
  EXPECT_EQ(litPixels(325, 280, 475, 400), 0) << "the pieces";
  EXPECT_EQ(litPixels(500, 420, 650, 540), 0) << "the parquet";
  EXPECT_GT(litPixels(600, 0, 800, 100), 2000) << "the logo";
  EXPECT_GT(litPixels(10, 430, 330, 570), 800) << "the instruction lines";
  EXPECT_GT(litPixels(10, 570, 50, 590), 20) << "the frames-per-second figure";
}

// Texturing is re-applied after the overlay every frame: with "Texturing" unchecked the scene
// draws untextured in every frame, not only the first, while its overlay lines stay textured.
TEST_F(DemoLoopTest, TexturingOptionHoldsForTheSceneWhileTheOverlayStaysTextured) {
  struct Case {
    const char* what;
    std::vector<int> commands;
    bool texturedScene;
  };
  const Case cases[] = {{"Texturing checked", {}, true},
                        {"Texturing unchecked", {command::kTexturing}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TexturingEnabled = true;
    RunRecordedSession(20, c.commands, true);
    int framesWithTheOption = 0;
    for (std::size_t i = 0; i < g_Frames.size(); ++i) {
      const FrameRecord& frame = g_Frames[i];
      SCOPED_TRACE(testing::Message() << "frame " << i);
      EXPECT_TRUE(frame.texturedOverlay);
      if (frame.texturingOption != c.texturedScene) continue;
      ++framesWithTheOption;
      EXPECT_EQ(frame.texturedTick, c.texturedScene);
    }
    EXPECT_GE(framesWithTheOption, 3);
  }
}

}  // namespace
