/*
 * Moves a frame's input between the devices and a FrameInput record. ReadDeviceInput gathers the
 * clock, window state, pointer hold, keys and mouse; ApplyMouseInput writes just the mouse part
 * back to the shared InputState, so the keys have to be read from the record.
 */
#include "demo/FrameInput.h"

#include "demo/PointerHold.h"
#include "input/InputState.h"
#include "platform/Clock.h"

FrameInput ReadDeviceInput(bool windowActive) {
  FrameInput input;
  input.clockMs = platform::GetTickCountMs();
  input.windowActive = windowActive;
  input.pointerHeld = IsPointerHeld();
  for (int k = 0; k < static_cast<int>(platform::Key::Count); ++k) {
    input.Hold(static_cast<platform::Key>(k), platform::IsKeyHeld(static_cast<platform::Key>(k)));
  }
  // Without an InputState the mouse fields keep their zero defaults, while the clock and keys are
  // still filled in.
  if (g_InputState) {
    input.mouseX = g_InputState->m_MouseX;
    input.mouseY = g_InputState->m_MouseY;
    input.leftButton = g_InputState->m_LeftButton;
    input.rightButton = g_InputState->m_RightButton;
    input.middleButton = g_InputState->m_MiddleButton;
    input.deltaX = g_InputState->m_DeltaX;
    input.deltaY = g_InputState->m_DeltaY;
    input.wheel = g_InputState->m_Wheel;
  }
  return input;
}

void ApplyMouseInput(const FrameInput& input) {
  if (!g_InputState) return;
  g_InputState->m_MouseX = input.mouseX;
  g_InputState->m_MouseY = input.mouseY;
  g_InputState->m_LeftButton = input.leftButton;
  g_InputState->m_RightButton = input.rightButton;
  g_InputState->m_MiddleButton = input.middleButton;
  g_InputState->m_DeltaX = input.deltaX;
  g_InputState->m_DeltaY = input.deltaY;
  g_InputState->m_Wheel = input.wheel;
}
