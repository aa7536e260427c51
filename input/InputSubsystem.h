#pragma once

#include <memory>

#include "input/InputState.h"
#include "platform/InputDevices.h"

// The mouse and keyboard devices. Made once per run after the sound subsystem and destroyed
// before it.
class InputSubsystem {
 public:
  InputSubsystem();
  InputSubsystem(const InputSubsystem&) = delete;
  InputSubsystem& operator=(const InputSubsystem&) = delete;
  virtual ~InputSubsystem();

  // Reads the mouse into the InputState: the buttons as they are now, the movement and the wheel
  // since the previous read. The main loop calls it once per frame while the main window is
  // active, so an inactive window leaves the record as it was.
  void Update();

 private:
  std::unique_ptr<platform::MouseDevice> m_Mouse;
};

// The input subsystem while it exists.
extern InputSubsystem* g_InputSubsystem;
