/*
 * Gives each level test a temporary directory of its own, linked to the generated level, and makes
 * it current, so relative paths in the loader and in the helpers here lead into it. SetUp must
 * therefore run before anything is loaded, and TearDown returns to the old directory before
 * deleting. The editor's functions work on a copy of the level's bytes in memory.
 */
#include "level/LevelFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "kernel/ByteReader.h"
#include "support/BuildPaths.h"

namespace fs = std::filesystem;

fs::path LevelFixture::RunDirectory() {
  return GeneratedRunDirectory();
}

std::vector<std::uint8_t> LevelFixture::GeneratedLevelBytes() {
  std::vector<std::uint8_t> bytes;
  ReadFileBytes((RunDirectory() / "maps" / "level.bsp").string(), bytes);
  return bytes;
}

void LevelFixture::SetUp() {
  m_PreviousDirectory = fs::current_path();
  const fs::path run = RunDirectory();
  ASSERT_TRUE(fs::exists(run / "maps" / "level.bsp"))
      << "generated level missing in " << run << " (build the level target)";
  // The process id and test name keep tests running at the same time apart.
  m_Directory =
      fs::temp_directory_path() / ("pellix-level-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(m_Directory);
  fs::create_directories(m_Directory);
  fs::create_directory_symlink(run / "maps", m_Directory / "maps");
  fs::create_directory_symlink(run / "textures", m_Directory / "textures");
  if (fs::exists(run / "data")) fs::create_directory_symlink(run / "data", m_Directory / "data");
  fs::current_path(m_Directory);
}

void LevelFixture::TearDown() {
  fs::current_path(m_PreviousDirectory);
  // A test may have taken write permission away, and without it the entries could not be removed.
  fs::permissions(m_Directory, fs::perms::owner_all, fs::perm_options::add);
  // The links are removed as links, so the generated level behind them stays.
  fs::remove_all(m_Directory);
}

std::vector<std::string> LevelFixture::LogLines() const {
  std::vector<std::string> lines;
  std::ifstream log("log.txt");
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

void LevelFixture::WriteFile(const std::string& name,
                             const std::vector<std::uint8_t>& bytes) const {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The old contents stay in place unused, so no other lump's offset changes: 8 new bytes on a
// 1000-byte file get offset 1000 and length 8.
void BspFileEditor::ReplaceLump(int lump, const std::vector<std::uint8_t>& contents) {
  const auto offset = std::int32_t(m_Bytes.size());
  m_Bytes.insert(m_Bytes.end(), contents.begin(), contents.end());
  SetLump(lump, offset, std::int32_t(contents.size()));
}

std::vector<std::uint8_t> BspFileEditor::Lump(int lump) const {
  return {m_Bytes.begin() + Offset(lump), m_Bytes.begin() + Offset(lump) + Length(lump)};
}
