#pragma once

// The process-wide mouse record the demo and the scenes read each frame. The main window's
// procedure writes the cursor position; InputSubsystem::Update writes the rest once per frame.
struct InputState {
  InputState();
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;
  virtual ~InputState();

  // Cursor in client pixels from the left.
  int m_MouseX = 0;
  // Cursor in client pixels from the bottom: the kernel's m_Height minus the y from the top.
  int m_MouseY = 0;
  // 1 while held, else 0.
  unsigned char m_LeftButton = 0;
  unsigned char m_RightButton = 0;
  unsigned char m_MiddleButton = 0;
  // Movement since the previous read; dy is positive downwards.
  int m_DeltaX = 0;
  int m_DeltaY = 0;
  // Wheel movement since the previous read, 120 a notch, positive when rolled away from the user.
  int m_Wheel = 0;
};

// The mouse record while it exists.
extern InputState* g_InputState;
