#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Named timing blocks keyed by label. Begin stamps a block with the processor's time-stamp
// counter. Mark names a phase boundary: while timing is off (the default) it records nothing, so
// stepping costs no timing; while it is on, the first Mark of a label opens its block and the
// next one closes it, adding the time between them to the block's total and one to its count.
// Mark labels are known by their address after the first use, as the library passes string
// literals: a buffer reused for another label keeps the first label's block.
class Profiler {
 public:
  static constexpr int kReservedBlocks = 100;

  Profiler();

  // Starts (or restarts) the block of this label; a new label gets the next block number.
  void Begin(const std::string& label);
  void Mark(const char* label) {
    if (m_Timing) ToggleBlock(label);
  }

  // Switch between steps: marks come in pairs within a step, and switching off forgets any block
  // left open.
  void EnableTiming();
  void DisableTiming();
  bool IsTiming() const { return m_Timing; }

  void SetReportFile(const std::string& name) { m_ReportFile = name; }
  const std::string& GetReportFile() const { return m_ReportFile; }
  // Writes one line per block (label, closed intervals, total and mean milliseconds) to the
  // report file, replacing it; false when the file cannot be written.
  bool WriteReport() const;

  int GetBlockCount() const { return static_cast<int>(m_BlockIndex.size()); }
  // The block number of a label, or -1 if the label was never begun or marked.
  int GetBlock(const std::string& label) const;
  // Counter stamp of the last Begin, or opening Mark, of a block.
  std::int64_t GetStart(int block) const { return m_Start[block]; }
  // Nanoseconds of all closed intervals of a block, and how many there were.
  std::int64_t GetTotal(int block) const;
  std::int32_t GetCount(int block) const { return m_Count[block]; }

 private:
  int FindOrAddBlock(const std::string& label);
  // Block of a Mark label: the step passes the same literals every time, so their addresses are
  // remembered and the label is read only the first time.
  int BlockOfMark(const char* label);
  void ToggleBlock(const char* label);

  std::string m_ReportFile;
  std::map<std::string, int> m_BlockIndex;
  std::vector<std::int64_t> m_Total;  // counter ticks
  std::vector<std::int64_t> m_Start;
  std::vector<std::int64_t> m_Extra;
  std::vector<std::int32_t> m_Count;
  std::vector<bool> m_Open;  // a Mark opened the block and none closed it yet
  struct MarkBlock {
    const char* address;
    int block;
  };
  std::vector<MarkBlock> m_MarkBlocks;
  bool m_Timing = false;
};
