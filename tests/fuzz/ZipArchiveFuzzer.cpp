// Any bytes as a game archive: opened from memory, every member read within a small limit.

#include <cstdint>
#include <string>
#include <vector>

#include "level/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZipArchive archive;
  std::string error;
  if (!archive.OpenMemory(data, size, error)) return 0;
  for (const std::string& name : archive.Names()) {
    std::vector<std::uint8_t> bytes;
    if (archive.Read(name, 1 << 20, bytes, error) && bytes.size() > (1u << 20)) __builtin_trap();
  }
  return 0;
}
