/*
 * Checks what the input subsystem logs and how it turns a frame's mouse events into the shared
 * g_InputState. A frame here is a fixed sequence: push events, Pump, then Update, after which the
 * fields are read. Movement and wheel count for one frame, while buttons keep their state until an
 * event changes it.
 */
#include <SDL_mouse.h>

#include "InputFixture.h"
#include "input/InputSubsystem.h"

namespace {

using InputSubsystemTest = InputFixture;

TEST_F(InputSubsystemTest, LogsOneLineAtStartAndOneAtShutdown) {
  // Shutting down inside the test gets the closing lines into the log before it is read.
  m_Kernel.reset();
  EXPECT_EQ(g_InputSubsystem, nullptr);
  EXPECT_EQ(g_InputState, nullptr);
  const std::vector<std::string> lines = LogLines();
  // 3 opening + 2 subsystem + 3 closing lines make 8, which puts the subsystem's lines at indices
  // 3 and 4.
  ASSERT_EQ(lines.size(), 8u);
  // Between the opening and the closing banner, three lines each.
  EXPECT_EQ(lines[3], "DirectInput subsystem Successfully Initialized");
  EXPECT_EQ(lines[4], "DirectInput subsystem Successfully ShutDown   ");
}

TEST_F(InputSubsystemTest, UpdateReadsTheFramesMovementAndTheButtonsHeldNow) {
  PushMotion(3, 4);
  PushMotion(2, -1);
  PushButton(SDL_BUTTON_LEFT, true);
  PushButton(SDL_BUTTON_MIDDLE, true);
  PushButton(SDL_BUTTON_RIGHT, true);
  PushButton(SDL_BUTTON_RIGHT, false);
  Pump();
  g_InputSubsystem->Update();
  // Both motions add up: 3 + 2 = 5 across and 4 - 1 = 3 down. The right button, pressed and
  // released within the frame, reads as up.
  EXPECT_EQ(g_InputState->m_DeltaX, 5);
  EXPECT_EQ(g_InputState->m_DeltaY, 3);
  EXPECT_EQ(g_InputState->m_LeftButton, 1);
  EXPECT_EQ(g_InputState->m_RightButton, 0);
  EXPECT_EQ(g_InputState->m_MiddleButton, 1);

  // The next frame: no movement, the buttons still held until released.
  PushButton(SDL_BUTTON_MIDDLE, false);
  Pump();
  g_InputSubsystem->Update();
  EXPECT_EQ(g_InputState->m_DeltaX, 0);
  EXPECT_EQ(g_InputState->m_DeltaY, 0);
  EXPECT_EQ(g_InputState->m_LeftButton, 1);
  EXPECT_EQ(g_InputState->m_MiddleButton, 0);
}

TEST_F(InputSubsystemTest, WheelNotchesOfAFrameAddUpAt120Each) {
  struct Case {
    const char* what;
    std::vector<int> notches;
    bool flipped;
    int wheel;
  };
  const Case cases[] = {
      {"one notch away from the user", {1}, false, 120},
      {"two notches in one frame", {1, 1}, false, 240},
      {"back and forth", {1, -1}, false, 0},
      {"towards the user", {-1}, false, -120},
      {"a device with flipped direction", {1}, true, -120},
      {"no wheel movement", {}, false, 0},
  };
  // All cases share one kernel, so the last one, which pushes nothing, also shows that the -120
  // before it is not carried over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int notches : c.notches) PushWheel(notches, c.flipped);
    Pump();
    g_InputSubsystem->Update();
    EXPECT_EQ(g_InputState->m_Wheel, c.wheel);
  }
}

}  // namespace
