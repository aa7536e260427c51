#pragma once

#include <cstdint>

// The workloads' random source, so every engine measured gets the same bodies.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : m_State(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1) with 53 bits.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double a, double b) { return a + (b - a) * Unit(); }

 private:
  std::uint64_t m_State;
};
