#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the system started (monotonic); wraps like a 32-bit tick count.
std::uint32_t GetTickCountMs();

// A monotonic high-resolution counter and its ticks per second.
std::int64_t ReadHighResolutionCounter();
std::int64_t GetHighResolutionFrequency();

}  // namespace platform
