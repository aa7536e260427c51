#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Named timing blocks keyed by label. Begin stamps a block with a monotonic clock; Mark takes a
// label and records nothing, which is all the physics step uses, so stepping costs no timing.
class Profiler {
 public:
  static constexpr int kReservedBlocks = 100;

  Profiler();

  // Starts (or restarts) the block of this label; a new label gets the next block number.
  void Begin(const std::string& label);
  // Names a phase boundary; deliberately records nothing.
  void Mark(const char*) {}

  void SetReportFile(const std::string& name) { m_ReportFile = name; }
  const std::string& GetReportFile() const { return m_ReportFile; }

  int GetBlockCount() const { return static_cast<int>(m_BlockIndex.size()); }
  // The block number of a label, or -1 if the label was never begun.
  int GetBlock(const std::string& label) const;
  // Clock stamp (nanoseconds) of the last Begin of a block.
  std::int64_t GetStart(int block) const { return m_Start[block]; }

 private:
  std::string m_ReportFile;
  std::map<std::string, int> m_BlockIndex;
  std::vector<std::int64_t> m_Total;
  std::vector<std::int64_t> m_Start;
  std::vector<std::int64_t> m_Extra;
  std::vector<std::int32_t> m_Count;
};
