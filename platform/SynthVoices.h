#pragma once

#include <algorithm>

namespace platform {

// How many voices the synthesiser may sound at once after a render, so that a piece asking for
// more than the machine can render keeps its time and loses its oldest sounds instead: a render
// taking more than three quarters of the time its audio lasts halves the voices (never below
// kMinVoices); one taking less than a quarter gives kVoicesRegained back, up to the full count.
constexpr int kMinVoices = 8;
constexpr int kVoicesRegained = 16;

inline int VoicesAfterRender(int voices, int fullVoices, double renderSeconds,
                             double audioSeconds) {
  if (renderSeconds > 0.75 * audioSeconds) return std::max(kMinVoices, voices / 2);
  if (renderSeconds < 0.25 * audioSeconds) return std::min(fullVoices, voices + kVoicesRegained);
  return voices;
}

}  // namespace platform
