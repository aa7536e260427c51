/*
 * Builds zip archives with libzip, reads files back as bytes and falsifies the sizes an archive
 * states, so that tests can produce both sound and damaged input.
 */
#include "level/ZipFixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <fstream>

void WriteZip(const std::string& path, const ZipMembers& members) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << path;
  for (const auto& [name, bytes] : members) {
    // The bytes stay alive until zip_close writes them.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
  }
  ASSERT_EQ(zip_close(archive), 0) << path;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  // A file that cannot be opened gives an empty vector, not an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ClaimSize(std::vector<std::uint8_t>& archive, std::uint32_t size) {
  // Finds headers by signature at any offset instead of walking the archive. The 46 bytes of a
  // central header's fixed part keep both writes in bounds; the size lies at offset 22 in a local
  // header and 24 in a central one.
  for (std::size_t at = 0; at + 46 <= archive.size(); ++at) {
    std::uint32_t signature;
    std::memcpy(&signature, &archive[at], 4);
    if (signature == 0x04034b50) std::memcpy(&archive[at + 22], &size, 4);
    if (signature == 0x02014b50) std::memcpy(&archive[at + 24], &size, 4);
  }
}
