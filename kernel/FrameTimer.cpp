#include "kernel/FrameTimer.h"

#include "platform/Clock.h"

FrameTimer::FrameTimer() {
  SetRate(60);
}

void FrameTimer::SetRate(int framesPerSecond) {
  m_Rate = framesPerSecond;
  m_Frequency = platform::GetHighResolutionFrequency();
  // No positive rate asks for no pacing at all rather than for a division by zero.
  m_TicksPerFrame = m_Rate > 0 ? m_Frequency / m_Rate : 0;
  m_Deadline = platform::ReadHighResolutionCounter();
}

bool FrameTimer::IsFrameDue() {
  std::int64_t now = platform::ReadHighResolutionCounter();
  if (now <= m_Deadline) return false;
  m_Deadline = now + m_TicksPerFrame;
  return true;
}

int FrameTimer::MillisecondsUntilDue() const {
  const std::int64_t left = m_Deadline - platform::ReadHighResolutionCounter();
  if (left <= 0 || m_Frequency <= 0) return 0;
  return static_cast<int>(left * 1000 / m_Frequency);
}
