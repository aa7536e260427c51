#pragma once

// Level tests run in a temporary working directory of their own (log.txt and the loader's
// temporary files land there) that links to the generated level and its textures.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static std::filesystem::path RunDirectory();
  static std::vector<std::uint8_t> GeneratedLevelBytes();
  std::vector<std::string> LogLines() const;
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

  std::filesystem::path m_Directory;
  std::filesystem::path m_PreviousDirectory;
};

// A level file's lump table, for building changed and damaged copies of the generated level.
class BspFileEditor {
 public:
  explicit BspFileEditor(std::vector<std::uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

  std::int32_t Offset(int lump) const { return ReadS32(8 + lump * 8); }
  std::int32_t Length(int lump) const { return ReadS32(12 + lump * 8); }
  void SetLump(int lump, std::int32_t offset, std::int32_t length) {
    WriteS32(8 + lump * 8, offset);
    WriteS32(12 + lump * 8, length);
  }
  // Appends new contents for the lump at the end of the file and points the table there.
  void ReplaceLump(int lump, const std::vector<std::uint8_t>& contents);
  std::vector<std::uint8_t> Lump(int lump) const;
  template <typename Record>
  Record ReadRecord(int lump, int index) const {
    Record record;
    std::memcpy(&record, &m_Bytes[Offset(lump) + index * sizeof(Record)], sizeof(Record));
    return record;
  }
  template <typename Record>
  void WriteRecord(int lump, int index, const Record& record) {
    std::memcpy(&m_Bytes[Offset(lump) + index * sizeof(Record)], &record, sizeof(Record));
  }
  std::int32_t ReadS32(std::size_t at) const {
    std::int32_t value;
    std::memcpy(&value, &m_Bytes[at], 4);
    return value;
  }
  void WriteS32(std::size_t at, std::int32_t value) { std::memcpy(&m_Bytes[at], &value, 4); }

  std::vector<std::uint8_t> m_Bytes;
};
