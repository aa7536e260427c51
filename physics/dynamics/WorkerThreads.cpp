#include "physics/dynamics/WorkerThreads.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "physics/dynamics/SpinBarrier.h"

// The OpenMP runtime's own setting (libomp): how long a worker waits for more work, spinning,
// before it sleeps.
extern "C" void kmp_set_blocktime(int milliseconds);

namespace {

// Parts per thread: enough for a slow part to be made up by the others.
constexpr int kPartsPerThread = 4;

// The workers sleep as soon as a loop is done, so that they leave the cores to the rest of the
// program between the parts of a step and between steps, unless KMP_BLOCKTIME says otherwise.
void SleepWhenIdle() {
  if (std::getenv("KMP_BLOCKTIME") == nullptr) kmp_set_blocktime(0);
}

}  // namespace

int WorkerThreads::PartsFor(int count, int minimum) const {
  if (m_Count == 1 || count <= minimum) return 1;
  return std::max(1, std::min(kPartsPerThread * m_Count, count / minimum));
}

void WorkerThreads::RunParts(int parts, PartFunction function, void* context) const {
  if (parts <= 0) return;
  if (m_Count == 1 || parts == 1) {
    for (int p = 0; p < parts; ++p) function(context, p, 0);
    return;
  }
  SleepWhenIdle();
  // The first part runs on the calling thread, whose caches hold what the step made last; the
  // others go to whichever thread is free first. Handing out a part orders nothing between the
  // parts (they share nothing until the loop's end, which orders everything), so the count is
  // relaxed, and ThreadSanitizer still sees any access two parts would share.
  std::atomic<int> next{1};
#pragma omp parallel num_threads(m_Count)
  {
    const int thread = omp_get_thread_num();
    if (thread == 0) function(context, 0, 0);
    for (int p = next.fetch_add(1, std::memory_order_relaxed); p < parts;
         p = next.fetch_add(1, std::memory_order_relaxed)) {
      function(context, p, thread);
    }
  }
}

void WorkerThreads::RunTeam(TeamFunction function, void* context) const {
  SpinBarrier barrier;
  if (m_Count == 1) {
    function(context, 0, 1, barrier);
    return;
  }
  SleepWhenIdle();
#pragma omp parallel num_threads(m_Count)
  {
#pragma omp single
    barrier.SetCount(omp_get_num_threads());
    function(context, omp_get_thread_num(), omp_get_num_threads(), barrier);
  }
}
