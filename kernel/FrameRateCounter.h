#pragma once

// Counts frames in windows of just over one second; the value changes once per window.
class FrameRateCounter {
 public:
  // Called once per frame with the current time in seconds; returns the frames counted in the
  // last closed window. The window starts at time 0, so the first call closes one and returns 1.
  int CountFrame(float nowSeconds);

 private:
  float m_FrameCount = 0.0f;
  float m_WindowStart = 0.0f;
  int m_LastResult = 0;
};
