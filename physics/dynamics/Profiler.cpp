/*
 * Accumulates elapsed time per labelled block in raw counter ticks and converts ticks to
 * nanoseconds only when a total is read or reported. A label resolves to a block number that
 * indexes parallel vectors of starts, totals, counts and open flags. Marks reach that number
 * through a cache of label addresses, falling back to the label map on first sight. The tick
 * length comes from a single calibration, which enabling timing triggers up front.
 */
#include "physics/dynamics/Profiler.h"

#include <chrono>
#include <cstdio>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {

std::int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The processor's time-stamp counter where there is one: a Mark reads it several times per
// contact, and it costs a fraction of the system's monotonic clock.
#if defined(__x86_64__) || defined(__i386__)
std::int64_t ReadCounter() {
  return static_cast<std::int64_t>(__rdtsc());
}
#else
std::int64_t ReadCounter() {
  return NowNanoseconds();
}
#endif

// The monotonic clock and the counter read at one moment: the counter is read on both sides of
// the clock, and of a few tries the one least disturbed is kept.
struct ClockPair {
  std::int64_t counter;
  std::int64_t nanoseconds;
};

ClockPair ReadClockPair() {
  ClockPair best{0, 0};
  // Negative means no try has been kept yet, so the first one is accepted whatever its width.
  std::int64_t narrowest = -1;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::int64_t before = ReadCounter();
    const std::int64_t nanoseconds = NowNanoseconds();
    const std::int64_t after = ReadCounter();
    if (narrowest < 0 || after - before < narrowest) {
      narrowest = after - before;
      // The midpoint stands for the moment the clock was read: counter values 1000 and 1040 around
      // it give 1020.
      best = {before + (after - before) / 2, nanoseconds};
    }
  }
  return best;
}

// Nanoseconds per counter tick, measured once against the monotonic clock over two
// milliseconds.
double NanosecondsPerTick() {
  // A function-local static runs its initializer on the first call only, so that one caller spends
  // the two milliseconds waiting.
  static const double ratio = [] {
    const ClockPair start = ReadClockPair();
    while (NowNanoseconds() - start.nanoseconds < 2'000'000) {
    }
    const ClockPair end = ReadClockPair();
    const std::int64_t ticks = end.counter - start.counter;
    // For example, 6,000,000 ticks over 2,000,000 ns give about 0.333. A counter that did not
    // advance yields 1.0 instead of a division by zero.
    return ticks > 0 ? static_cast<double>(end.nanoseconds - start.nanoseconds) / ticks : 1.0;
  }();
  return ratio;
}

double Milliseconds(std::int64_t nanoseconds) {
  return static_cast<double>(nanoseconds) * 1e-6;
}

}  // namespace

Profiler::Profiler() : m_ReportFile("ProfilerReport.txt") {
  m_Total.reserve(kReservedBlocks);
  m_Start.reserve(kReservedBlocks);
  m_Extra.reserve(kReservedBlocks);
  m_Count.reserve(kReservedBlocks);
  m_Open.reserve(kReservedBlocks);
}

int Profiler::FindOrAddBlock(const std::string& label) {
  auto found = m_BlockIndex.find(label);
  if (found == m_BlockIndex.end()) {
    // The number is the map's size before the insertion, so it equals the index of the elements
    // pushed below; every vector must grow here together.
    found = m_BlockIndex.emplace(label, GetBlockCount()).first;
    m_Total.push_back(0);
    m_Start.push_back(0);
    m_Extra.push_back(0);
    m_Count.push_back(0);
    m_Open.push_back(false);
  }
  return found->second;
}

void Profiler::Begin(const std::string& label) {
  m_Start[FindOrAddBlock(label)] = ReadCounter();
}

void Profiler::EnableTiming() {
  // Calibrated before the first timed step rather than inside it.
  NanosecondsPerTick();
  m_Timing = true;
}

std::int64_t Profiler::GetTotal(int block) const {
  return static_cast<std::int64_t>(static_cast<double>(m_Total[block]) * NanosecondsPerTick());
}

int Profiler::GetBlock(const std::string& label) const {
  const auto found = m_BlockIndex.find(label);
  return found == m_BlockIndex.end() ? -1 : found->second;
}

void Profiler::DisableTiming() {
  m_Timing = false;
  // Totals and counts survive; only the unfinished intervals are dropped, so the next Mark of each
  // label opens its block afresh.
  m_Open.assign(m_Open.size(), false);
}

int Profiler::BlockOfMark(const char* label) {
  for (const MarkBlock& known : m_MarkBlocks) {
    if (known.address == label) return known.block;
  }
  const int block = FindOrAddBlock(label);
  m_MarkBlocks.push_back({label, block});
  return block;
}

void Profiler::ToggleBlock(const char* label) {
  const int block = BlockOfMark(label);
  // Read after the lookup, so that an opening Mark's search is not charged to its own block.
  const std::int64_t now = ReadCounter();
  if (m_Open[block]) {
    m_Total[block] += now - m_Start[block];
    ++m_Count[block];
  } else {
    m_Start[block] = now;
  }
  m_Open[block] = !m_Open[block];
}

bool Profiler::WriteReport() const {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(m_ReportFile.c_str(), "w"),
                                                             std::fclose);
  if (!file) return false;
  std::fprintf(file.get(), "%-24s %10s %14s %12s\n", "block", "count", "total ms", "mean ms");
  // The map iterates by label, so this inverts it to list blocks in the order they were numbered.
  std::vector<const std::string*> labels(m_BlockIndex.size());
  for (const auto& entry : m_BlockIndex) labels[entry.second] = &entry.first;
  for (int block = 0; block < GetBlockCount(); ++block) {
    const std::int32_t count = m_Count[block];
    const double total = Milliseconds(GetTotal(block));
    std::fprintf(file.get(), "%-24s %10d %14.3f %12.6f\n", labels[block]->c_str(), count, total,
                 count > 0 ? total / count : 0.0);
  }
  // Flushing here brings out write errors that the closing deleter, whose result is discarded,
  // would hide.
  return std::fflush(file.get()) == 0 && !std::ferror(file.get());
}
