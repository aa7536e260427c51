#pragma once

#include <cstddef>
#include <cstdint>

// Fetches, for writing, every cache line the `bytes` bytes from `first` touch. The range need not
// start on a line, so the walk starts at the line holding `first`.
inline void PrefetchForWriting(const void* first, std::size_t bytes) {
  constexpr std::uintptr_t kLine = 64;
  const auto start = reinterpret_cast<std::uintptr_t>(first);
  for (std::uintptr_t line = start & ~(kLine - 1); line < start + bytes; line += kLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
  }
}
