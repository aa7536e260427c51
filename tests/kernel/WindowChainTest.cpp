/*
 * Drives the chain of window procedures, and the main window behind it, against a live kernel.
 * Messages go in through KernelWindowHook or GraphicsWindowProcedure, or through the queue and
 * PumpMessages; what the chain passes on ends in a recording procedure installed as
 * g_ApplicationWindowProcedure. The other tests create the renderer's window and check its size,
 * position and full-screen fallbacks, together with the copies of the size held by the kernel and
 * the renderer. The kernel must exist before the renderer and outlive it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "KernelFixture.h"
#include "input/InputState.h"
#include "kernel/ApplicationWindowProcedure.h"
#include "kernel/Kernel.h"
#include "kernel/KernelWindowHook.h"
#include "platform/Window.h"
#include "render/GraphicsWindowProcedure.h"
#include "render/MainWindow.h"
#include "render/opengl/OpenGLGraphics.h"
#include "support/DisplayServer.h"

namespace {

// The procedure is a plain function pointer and can carry no state, so the record is one static
// list shared by the tests; SetUp empties it.
std::vector<platform::MessageKind>& ApplicationMessages() {
  static std::vector<platform::MessageKind> messages;
  return messages;
}

std::intptr_t RecordingApplicationProcedure(platform::Window*, platform::MessageKind kind,
                                            std::uintptr_t, std::intptr_t) {
  ApplicationMessages().push_back(kind);
  return 0;
}

// A kernel (settings.ini skips the dialog) with the application's procedure recording what
// reaches the end of the chain.
class WindowChainTest : public KernelFixture {
 protected:
  // The order counts: the base makes the working directory, settings.ini must be there before the
  // Kernel constructor looks for it, and the recorder goes in last, so each test starts with an
  // empty record.
  void SetUp() override {
    KernelFixture::SetUp();
    WriteFile("settings.ini", SettingsText(0, 1, 800, 600, 32));
    m_Kernel = std::make_unique<Kernel>(&m_Module);
    ApplicationMessages().clear();
    g_ApplicationWindowProcedure = RecordingApplicationProcedure;
  }
  // Takes things down in reverse order, the renderer before the kernel. The global procedure is
  // put back because it would otherwise stay in place for later tests in the same process.
  void TearDown() override {
    m_Renderer.reset();
    m_Kernel.reset();
    g_ApplicationWindowProcedure = platform::DefaultWindowProcedure;
    KernelFixture::TearDown();
  }

  // The renderer's main window and display, as the application's start-up makes them.
  void StartRenderer(const DisplaySettings& settings) {
    m_Renderer = std::make_unique<OpenGLGraphics>();
    m_Renderer->CreateMainWindow(settings);
    m_Renderer->SetDisplayMode(settings);
  }

  // Declared before m_Renderer, so that implicit destruction, which runs backwards, also ends the
  // renderer first.
  std::unique_ptr<Kernel> m_Kernel;
  std::unique_ptr<OpenGLGraphics> m_Renderer;
};

TEST_F(WindowChainTest, ActivationFollowsStatesOneAndTwoAndZeroOnly) {
  struct Case {
    bool before;
    std::uintptr_t first;
    bool after;
  };
  // The value holds a state, possibly combined with the minimised flag. State 3 is none of the
  // known ones and must leave m_Active alone.
  const Case cases[] = {
      {false, platform::kActive, true},
      {false, platform::kClickActive, true},
      {true, platform::kInactive, false},
      {false, platform::kActive | platform::kMinimisedFlag, false},  // minimised: left as it was
      {true, platform::kActive | platform::kMinimisedFlag, true},
      {true, 3, true},
  };
  for (const Case& c : cases) {
    // Setting the flag beforehand makes "left as it was" visible: the minimised case is tried from
    // both false and true.
    m_Kernel->m_Active = c.before;
    KernelWindowHook(nullptr, platform::MessageKind::Activate, c.first, 0);
    EXPECT_EQ(m_Kernel->m_Active, c.after) << c.first;
  }
  // Messages that change nothing are passed on too: six cases, six records.
  EXPECT_EQ(ApplicationMessages().size(), std::size(cases));
}

TEST_F(WindowChainTest, CloseEndsTheSessionWithAQuitMessageAndStopsThere) {
  EXPECT_EQ(GraphicsWindowProcedure(nullptr, platform::MessageKind::Close, 0, 0), 0);
  EXPECT_FALSE(g_Running);
  EXPECT_TRUE(ApplicationMessages().empty());
  // A true result tells the caller's loop to end. Both ways to get there are tried in turn.
  EXPECT_TRUE(m_Kernel->PumpMessages());  // the quit message
  EXPECT_TRUE(m_Kernel->PumpMessages());  // then an empty queue with g_Running cleared
}

TEST_F(WindowChainTest, PumpHandlesOneMessageAtATime) {
  StartRenderer({true, 320, 240, 32});
  platform::Window* main = m_Renderer->m_Window->m_Handle;
  platform::Message message;
  // Creating the window may leave messages in the queue; they are taken out first, or the pump
  // would handle those instead of the two posted below.
  while (platform::TakeMessage(message)) {
  }
  // Cleared after the draining, as window creation can also reach the recorder directly.
  ApplicationMessages().clear();
  platform::PostMessage(main, platform::MessageKind::Command, 40004, 0);
  platform::PostMessage(main, platform::MessageKind::Command, 40005, 0);
  // False means the session goes on, whether or not a message was handled.
  EXPECT_FALSE(m_Kernel->PumpMessages());
  EXPECT_EQ(ApplicationMessages().size(), 1u);
  EXPECT_FALSE(m_Kernel->PumpMessages());
  EXPECT_EQ(ApplicationMessages().size(), 2u);
  EXPECT_FALSE(m_Kernel->PumpMessages());  // empty, still running
}

TEST_F(WindowChainTest, MouseYIsCountedFromTheBottomOfTheClientArea) {
  // The procedure gets no reference to this object, yet writes to it, so it must be constructed
  // before the messages are sent.
  InputState input;
  // There is no window here; the flip uses the kernel's height. 600 - 599 gives 1 and 600 - 0
  // gives 600, so the rows of the client area run from 1 to 600 and not from 0 to 599.
  m_Kernel->m_Display.m_Height = 600;
  GraphicsWindowProcedure(nullptr, platform::MessageKind::MouseMove, 0,
                          platform::MakeLong(25, 599));
  EXPECT_EQ(input.m_MouseX, 25);
  EXPECT_EQ(input.m_MouseY, 1);
  GraphicsWindowProcedure(nullptr, platform::MessageKind::MouseMove, 0, platform::MakeLong(0, 0));
  EXPECT_EQ(input.m_MouseY, 600);
  EXPECT_EQ(ApplicationMessages().size(), 2u);
}

TEST_F(WindowChainTest, MainWindowClientAreaIsExactlyTheSizeBelowTheMenuBarAndCentred) {
  StartRenderer({true, 800, 600, 32});
  platform::Window* window = m_Renderer->m_Window->m_Handle;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetMenu(), nullptr);
  EXPECT_EQ(window->GetClientWidth(), 800);
  EXPECT_EQ(window->GetClientHeight(), 600);
  EXPECT_GT(window->GetMenuBarHeight(), 0);
  int areaWidth = 0, areaHeight = 0, x = -1, y = -1;
  platform::GetWorkAreaSize(areaWidth, areaHeight);
  window->GetPosition(x, y);
  // Centring uses the client size, without the menu bar. In a work area of 1920 x 1040 the window
  // would stand at 560, 220.
  EXPECT_EQ(x, (areaWidth - 800) / 2);
  EXPECT_EQ(y, (areaHeight - 600) / 2);
  EXPECT_EQ(m_Kernel->m_Display.m_Width, 800);
  EXPECT_EQ(m_Kernel->m_Display.m_Height, 600);
  EXPECT_EQ(m_Renderer->m_Width, 800);
  EXPECT_EQ(m_Renderer->m_Height, 600);
  EXPECT_EQ(m_Renderer->m_DeviceContext, window);
}

TEST_F(WindowChainTest, AWindowLargerThanTheDesktopStartsAtTheTopLeftCorner) {
  int areaWidth = 0, areaHeight = 0;
  platform::GetWorkAreaSize(areaWidth, areaHeight);
  // Plain centring would give -100 and -50 here; negative positions are raised to 0.
  StartRenderer({true, areaWidth + 200, areaHeight + 100, 32});
  int x = -1, y = -1;
  m_Renderer->m_Window->m_Handle->GetPosition(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(WindowChainTest, ResizingChangesTheKernelsSettingsInMemoryAndTheRenderer) {
  StartRenderer({true, 800, 600, 32});
  platform::Window* window = m_Renderer->m_Window->m_Handle;
  // The height given to SetPosition includes the menu bar, so it is added to leave 480 for the
  // client area. No message is pumped before the checks: the resize takes effect within the call.
  window->SetPosition(10, 10, 640, 480 + window->GetMenuBarHeight());
  EXPECT_EQ(m_Kernel->m_Display.m_Width, 640);
  EXPECT_EQ(m_Kernel->m_Display.m_Height, 480);
  EXPECT_EQ(m_Renderer->m_Width, 640);
  EXPECT_EQ(m_Renderer->m_Height, 480);
  // Only the copies in memory follow the resize; the stored file keeps the size the session
  // started with.
  EXPECT_EQ(ReadFile("settings.ini"), SettingsText(0, 1, 800, 600, 32));
}

TEST_F(WindowChainTest, FullScreenInAModeTheDisplayHasStartsAtTheTopLeftCorner) {
  SDL_DisplayMode desktop;
  if (!HasDisplayServer()) GTEST_SKIP() << "needs a display server (the test command runs one)";
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  // The desktop's own mode is surely available, so no fallback comes into play.
  StartRenderer({false, desktop.w, desktop.h, 32});
  platform::Window* window = m_Renderer->m_Window->m_Handle;
  int x = -1, y = -1;
  window->GetPosition(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(SDL_GetWindowFlags(window->GetSdlWindow()) & SDL_WINDOW_FULLSCREEN);
}

// The display's largest mode, the size every smaller request can fall back to.
SDL_DisplayMode LargestDisplayMode() {
  // Starts at 0 x 0, so the first readable mode wins; without any mode the result stays 0 x 0.
  SDL_DisplayMode largest{};
  for (int i = 0; i < SDL_GetNumDisplayModes(0); ++i) {
    SDL_DisplayMode mode;
    // Compares areas, and among equal ones, such as the same size at another refresh rate, the
    // first is kept.
    if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w * mode.h > largest.w * largest.h) {
      largest = mode;
    }
  }
  return largest;
}

// Both sides must match exactly; refresh rate and pixel format are ignored.
bool HasMode(int width, int height) {
  for (int i = 0; i < SDL_GetNumDisplayModes(0); ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height) return true;
  }
  return false;
}

TEST_F(WindowChainTest, AModeTheDisplayLacksTakesTheNearestLargerOneAndDropsTheStoredSettings) {
  if (!HasDisplayServer()) GTEST_SKIP() << "needs a display server (the test command runs one)";
  const SDL_DisplayMode largest = LargestDisplayMode();
  const int width = largest.w - 7, height = largest.h - 5;  // below the largest, no mode of its own
  // Checks the precondition of the test: on a display that did have this odd size, no fallback
  // would happen. A largest mode of 1920 x 1080 gives 1913 x 1075.
  ASSERT_FALSE(HasMode(width, height));
  StartRenderer({false, width, height, 32});
  platform::Window* window = m_Renderer->m_Window->m_Handle;
  EXPECT_TRUE(SDL_GetWindowFlags(window->GetSdlWindow()) & SDL_WINDOW_FULLSCREEN);
  // The mode chosen may lie between the request and the largest one, so a range is checked.
  EXPECT_LE(m_Renderer->m_Width, largest.w);
  EXPECT_GE(m_Renderer->m_Width, width);
  EXPECT_FALSE(m_Kernel->m_Display.m_Windowed);
  const std::string note = "Display mode " + std::to_string(width) + " x " +
                           std::to_string(height) + " is not available: full screen at ";
  std::vector<std::string> log = LogLines();
  // Matched by its beginning only, because the size that follows depends on the display.
  auto noted = std::find_if(log.begin(), log.end(),
                            [&](const std::string& line) { return line.rfind(note, 0) == 0; });
  ASSERT_NE(noted, log.end());
  // The removal note must come directly after this line, so there has to be a next one to read.
  ASSERT_NE(noted + 1, log.end());
  EXPECT_EQ(noted[1], "settings.ini removed: the setup dialog comes back at the next start");
  EXPECT_FALSE(FileExists("settings.ini"));
}

TEST_F(WindowChainTest, AModeLargerThanEveryDisplayModeRunsInAFramedWindowOfThatSize) {
  std::remove("settings.ini");  // nothing stored: the log names the way to the dialog instead
  StartRenderer({false, 8000, 600, 32});  // no display has a mode that wide
  platform::Window* window = m_Renderer->m_Window->m_Handle;
  const Uint32 flags = SDL_GetWindowFlags(window->GetSdlWindow());
  EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
  if (HasDisplayServer()) {  // SDL's offscreen driver keeps no frame to change
    EXPECT_FALSE(flags & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  }
  // The kernel's settings change to windowed as well, unlike the fallback to a larger full-screen
  // mode.
  EXPECT_TRUE(m_Kernel->m_Display.m_Windowed);
  std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Display mode 8000 x 600 is not available: running in a window of that "
                      "size"),
            log.end());
  EXPECT_EQ(std::count_if(
                log.begin(), log.end(),
                [](const std::string& line) { return line.rfind("settings.ini removed", 0) == 0; }),
            0);
}

TEST_F(WindowChainTest, DestroyingTheRendererDestroysTheWindowAndLogsIt) {
  StartRenderer({true, 320, 240, 32});
  // The kernel is still alive here, so its closing banner is not written yet and the renderer's
  // lines are the last in the log.
  m_Renderer.reset();
  std::vector<std::string> log = LogLines();
  // Guards the unsigned subtractions below, which would wrap round on a shorter log.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 1], "Graphics Window Destroyed");
  EXPECT_EQ(log[log.size() - 2], "Main Window Destroyed");
  EXPECT_EQ(log[log.size() - 3], "OpenGL ShutDown");
}

}  // namespace
