#pragma once

#include <cstdint>

#include "platform/Keyboard.h"

// What the user gave one frame: the keys held, the mouse record and the frame's clock reading.
// The live loop reads it from the devices; a replay and the headless runs supply it instead, so
// the scenes see the same input either way.
struct FrameInput {
  std::uint32_t clockMs = 0;  // the millisecond clock at the start of the frame
  bool windowActive = true;   // keys and the wheel count only in the active window
  bool pointerHeld = false;   // the first-person scene holds the pointer: the mouse turns its view
  std::uint64_t keys = 0;     // bit k: platform::Key k held
  int mouseX = 0;             // client pixels from the left
  int mouseY = 0;             // client pixels from the bottom
  unsigned char leftButton = 0;
  unsigned char rightButton = 0;
  unsigned char middleButton = 0;
  int deltaX = 0;
  int deltaY = 0;
  int wheel = 0;

  bool IsHeld(platform::Key key) const { return (keys >> static_cast<int>(key)) & 1u; }
  void Hold(platform::Key key, bool held = true) {
    const std::uint64_t bit = std::uint64_t{1} << static_cast<int>(key);
    keys = held ? keys | bit : keys & ~bit;
  }
};

static_assert(static_cast<int>(platform::Key::Count) <= 64, "the keys fit one 64-bit mask");

// The devices' state now: every key from the keyboard state, the mouse from the shared
// InputState record (after the input subsystem has read the devices), the pointer's hold from
// the main window, the clock from the system's tick count.
FrameInput ReadDeviceInput(bool windowActive);
// Writes the mouse of the record into the shared InputState record, as the devices would.
void ApplyMouseInput(const FrameInput& input);
