/*
 * The frame that closes a window is counted in it, before the count restarts at zero.
 */
#include "kernel/FrameRateCounter.h"

int FrameRateCounter::CountFrame(float nowSeconds) {
  m_FrameCount += 1.0f;
  if (nowSeconds - m_WindowStart > 1.0f) {
    m_WindowStart = nowSeconds;
    m_LastResult = static_cast<int>(m_FrameCount);
    m_FrameCount = 0.0f;
  }
  return m_LastResult;
}
