#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct zip;

// A zip archive (a game's .pk3) read through libzip. Archives are untrusted: members whose names
// leave the archive's folder are refused, and a member's size is checked against a limit before
// anything is inflated.
class ZipArchive {
 public:
  ZipArchive() = default;
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  ~ZipArchive();

  // False with the reason in `error` when the file is no readable archive.
  bool OpenFile(const std::string& path, std::string& error);
  // The bytes must outlive the archive.
  bool OpenMemory(const std::uint8_t* data, std::size_t size, std::string& error);

  // The member files, in archive order, named with "/" separators.
  const std::vector<std::string>& Names() const { return m_Names; }
  // Members refused because their names leave the archive's folder.
  const std::vector<std::string>& RefusedNames() const { return m_Refused; }
  bool Contains(const std::string& name) const { return m_Index.count(name) != 0; }
  // The whole member; false with the reason when it is missing, claims more than `limit` bytes,
  // or does not inflate to the size it claims.
  bool Read(const std::string& name, std::uint64_t limit, std::vector<std::uint8_t>& bytes,
            std::string& error) const;

 private:
  bool IndexMembers(std::string& error);

  zip* m_Zip = nullptr;
  std::vector<std::string> m_Names;
  std::vector<std::string> m_Refused;
  std::unordered_map<std::string, std::uint64_t> m_Index;
};
