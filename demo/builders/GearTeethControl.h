#pragma once

// The gears scene's teeth keys, already filtered by the window being active: held keys count only
// in an active window, and so does a release.
struct GearTeethKeys {
  bool insertHeld = false;
  bool deleteHeld = false;
  bool bothReleased = false;
};

// Insert adds a tooth and Delete takes one away, once per press; the count is then kept within
// 2 to 8 on every call, so a count above 8 comes down at the first call.
class GearTeethControl {
 public:
  // Changes teethCount; true while either key is held, the gears then being rebuilt every frame.
  bool Apply(int& teethCount, const GearTeethKeys& keys);
  bool IsLatched() const { return m_Latched; }

 private:
  bool m_Latched = false;
};
