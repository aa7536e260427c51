#pragma once

#include <atomic>
#include <thread>

// Holds each of a team of threads until all of them have arrived. The threads spin a little while
// they wait, which suits the many short waits between the groups of a sweep, and then yield; a
// team exists only for the sweeps of one island, so nothing spins between steps.
class SpinBarrier {
 public:
  SpinBarrier() = default;

  SpinBarrier(const SpinBarrier&) = delete;
  SpinBarrier& operator=(const SpinBarrier&) = delete;

  // Before any thread waits.
  void SetCount(int count) { m_Count = count; }

  void Wait() {
    const int generation = m_Generation.load(std::memory_order_acquire);
    if (m_Arrived.fetch_add(1, std::memory_order_acq_rel) + 1 == m_Count) {
      m_Arrived.store(0, std::memory_order_relaxed);
      m_Generation.fetch_add(1, std::memory_order_release);
      return;
    }
    // On a machine with fewer free cores than threads, a waiter soon gives its core to the
    // thread it waits for.
    for (int spins = 0; m_Generation.load(std::memory_order_acquire) == generation; ++spins) {
      if (spins < kSpinsBeforeYield) {
        __builtin_ia32_pause();
      } else {
        std::this_thread::yield();
      }
    }
  }

 private:
  static constexpr int kSpinsBeforeYield = 4000;

  int m_Count = 1;
  std::atomic<int> m_Arrived{0};
  std::atomic<int> m_Generation{0};
};
