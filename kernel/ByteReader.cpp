#include "kernel/ByteReader.h"

#include <cstdio>
#include <memory>

#include "kernel/RegularFile.h"

namespace {
// No picture or music file the engine reads comes anywhere near this; larger files are not ours.
constexpr long kMaxFileBytes = 512L * 1024 * 1024;
}  // namespace

bool ReadFileBytes(const std::string& fileName, std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(fileName.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return false;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file.get());
  if (size < 0 || size > kMaxFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  return bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}
