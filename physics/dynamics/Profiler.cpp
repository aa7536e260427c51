#include "physics/dynamics/Profiler.h"

#include <chrono>

namespace {

std::int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Profiler::Profiler() : m_ReportFile("ProfilerReport.txt") {
  m_Total.reserve(kReservedBlocks);
  m_Start.reserve(kReservedBlocks);
  m_Extra.reserve(kReservedBlocks);
  m_Count.reserve(kReservedBlocks);
}

void Profiler::Begin(const std::string& label) {
  auto found = m_BlockIndex.find(label);
  if (found == m_BlockIndex.end()) {
    found = m_BlockIndex.emplace(label, GetBlockCount()).first;
    m_Total.push_back(0);
    m_Start.push_back(0);
    m_Extra.push_back(0);
    m_Count.push_back(0);
  }
  m_Start[found->second] = NowNanoseconds();
}

int Profiler::GetBlock(const std::string& label) const {
  const auto found = m_BlockIndex.find(label);
  return found == m_BlockIndex.end() ? -1 : found->second;
}
