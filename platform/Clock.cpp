/*
 * Serves CLOCK_MONOTONIC as milliseconds or as nanosecond ticks, so setting the wall clock does
 * not disturb it.
 */
#include "platform/Clock.h"

#include <time.h>

namespace platform {

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

std::int64_t MonotonicNanoseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

std::uint32_t GetTickCountMs() {
  // The cast keeps the low 32 bits, starting again from 0 about every 49.7 days.
  return static_cast<std::uint32_t>(MonotonicNanoseconds() / 1000000);
}

std::int64_t ReadHighResolutionCounter() {
  return MonotonicNanoseconds();
}

std::int64_t GetHighResolutionFrequency() {
  return kNanosecondsPerSecond;
}

}  // namespace platform
