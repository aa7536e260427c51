// libFuzzer target: any bytes as a level file. A damaged file may end in a fatal error; it must
// never crash, hang or read outside its buffer. Seeded with the generated level.

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "kernel/FatalError.h"
#include "level/BspMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path directory = [] {
    const auto path = std::filesystem::temp_directory_path() / "pellix-bsp-fuzz";
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
    return path;
  }();
  if (std::FILE* file = std::fopen("fuzz.bsp", "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  try {
    BspMap map;
    map.Load("fuzz.bsp");
    if (!map.m_Tree.m_Nodes.empty()) map.Trace({0, 0, 0}, {100, 50, 25}, 20);
  } catch (const FatalError&) {
  }
  // The loader logs every step; keep the log from growing over a long run.
  std::remove("log.txt");
  return 0;
}
