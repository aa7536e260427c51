#include "physics/dynamics/Profiler.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

std::int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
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
  m_Start[FindOrAddBlock(label)] = NowNanoseconds();
}

int Profiler::GetBlock(const std::string& label) const {
  const auto found = m_BlockIndex.find(label);
  return found == m_BlockIndex.end() ? -1 : found->second;
}

void Profiler::DisableTiming() {
  m_Timing = false;
  m_Open.assign(m_Open.size(), false);
}

int Profiler::BlockOfMark(const char* label) {
  for (MarkBlock& known : m_MarkBlocks) {
    if (known.address != label) continue;
    // A caller's buffer may hold another label at an address seen before.
    if (*known.name != label) {
      known.block = FindOrAddBlock(label);
      known.name = &m_BlockIndex.find(label)->first;
    }
    return known.block;
  }
  const int block = FindOrAddBlock(label);
  m_MarkBlocks.push_back({label, block, &m_BlockIndex.find(label)->first});
  return block;
}

void Profiler::ToggleBlock(const char* label) {
  const int block = BlockOfMark(label);
  const std::int64_t now = NowNanoseconds();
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
  std::vector<const std::string*> labels(m_BlockIndex.size());
  for (const auto& entry : m_BlockIndex) labels[entry.second] = &entry.first;
  for (int block = 0; block < GetBlockCount(); ++block) {
    const std::int32_t count = m_Count[block];
    const double total = Milliseconds(m_Total[block]);
    std::fprintf(file.get(), "%-24s %10d %14.3f %12.6f\n", labels[block]->c_str(), count, total,
                 count > 0 ? total / count : 0.0);
  }
  return std::fflush(file.get()) == 0 && !std::ferror(file.get());
}
