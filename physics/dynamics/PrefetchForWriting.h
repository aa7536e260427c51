#pragma once

#include <cstddef>
#include <cstdint>

// Fetches, for writing, every cache line the bytes from `first` up to `end` touch. The range need
// not start on a line, so the walk starts at the line holding `first`.
inline void PrefetchForWriting(const void* first, const void* end) {
  constexpr std::uintptr_t kLine = 64;
  const auto start = reinterpret_cast<std::uintptr_t>(first);
  const auto stop = reinterpret_cast<std::uintptr_t>(end);
  for (std::uintptr_t line = start & ~(kLine - 1); line < stop; line += kLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
  }
}

// The same for the `bytes` bytes from `first`.
inline void PrefetchForWriting(const void* first, std::size_t bytes) {
  PrefetchForWriting(first, static_cast<const char*>(first) + bytes);
}
