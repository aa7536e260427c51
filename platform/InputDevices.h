#pragma once

union SDL_Event;

namespace platform {

// What the mouse did since the previous read.
struct MouseReading {
  int dx = 0;
  // Positive downwards.
  int dy = 0;
  // 120 a notch, positive when the wheel rolls away from the user.
  int wheel = 0;
  bool left = false;
  bool right = false;
  bool middle = false;
};

// The system mouse, polled once per frame: relative motion and wheel movement add up from the
// SDL events the pump takes, whichever window they reach, until the next read; the buttons are
// their state at the read.
class MouseDevice {
 public:
  static constexpr int kWheelNotch = 120;

  MouseDevice();
  MouseDevice(const MouseDevice&) = delete;
  MouseDevice& operator=(const MouseDevice&) = delete;
  ~MouseDevice();

  // Everything since the previous read; motion and wheel start again from zero.
  MouseReading Read();

 private:
  void Observe(const SDL_Event& event);
  void SetButton(int button, bool held);

  int m_Listener;
  MouseReading m_Pending;
};

}  // namespace platform
