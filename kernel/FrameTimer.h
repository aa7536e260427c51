#pragma once

#include <cstdint>

// Paces frames on the high-resolution counter: a frame is due once the counter passes the
// deadline, and the next deadline counts from that moment, so a late frame is not made up.
class FrameTimer {
 public:
  FrameTimer();

  // A rate of 0 or less paces nothing: every call after the counter moved on is due.
  void SetRate(int framesPerSecond);
  bool IsFrameDue();
  // Whole milliseconds until the next frame is due, rounded down (0 when it is due).
  int MillisecondsUntilDue() const;

  int GetRate() const { return m_Rate; }
  std::int64_t GetTicksPerFrame() const { return m_TicksPerFrame; }

 private:
  int m_Rate = 60;
  std::int64_t m_Frequency = 0;
  std::int64_t m_TicksPerFrame = 0;
  std::int64_t m_Deadline = 0;
};
