/*
 * Adds up SDL mouse events between two reads. The constructor registers a listener that passes
 * each pumped event to Observe, which updates the pending reading; Read hands out a copy of it.
 * Readings change only while something calls PumpEvents.
 */
#include "platform/InputDevices.h"

#include <SDL_events.h>
#include <SDL_mouse.h>

#include "platform/EventListeners.h"

namespace platform {

// The listener captures this, so the object must keep its address and unregister before it goes
// away.
MouseDevice::MouseDevice()
    : m_Listener(AddEventListener([this](const SDL_Event& event) { Observe(event); })) {}

MouseDevice::~MouseDevice() {
  RemoveEventListener(m_Listener);
}

MouseReading MouseDevice::Read() {
  const MouseReading reading = m_Pending;
  // The buttons are left alone: SDL reports only their changes, so a button held across several
  // reads must stay set.
  m_Pending.dx = 0;
  m_Pending.dy = 0;
  m_Pending.wheel = 0;
  return reading;
}

void MouseDevice::Observe(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      m_Pending.dx += event.motion.xrel;
      m_Pending.dy += event.motion.yrel;
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports its sign reversed; a flipped y of -1 becomes one notch, or +120.
      const int notches =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      m_Pending.wheel += notches * kWheelNotch;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      SetButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    default:
      break;
  }
}

void MouseDevice::SetButton(int button, bool held) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      m_Pending.left = held;
      break;
    case SDL_BUTTON_RIGHT:
      m_Pending.right = held;
      break;
    case SDL_BUTTON_MIDDLE:
      m_Pending.middle = held;
      break;
    default:
      break;
  }
}

}  // namespace platform
