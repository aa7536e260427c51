// Any bytes as a level file. A damaged file may end in a fatal error; it must never crash, hang
// or read outside its buffer. Seeded with the generated level.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/FuzzInputFile.h"
#include "kernel/FatalError.h"
#include "level/BspMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The loader writes log.txt and its temporary files into the working directory: one of this
  // process's own, so parallel jobs never share them.
  static const bool inOwnDirectory = [] {
    const auto directory =
        std::filesystem::temp_directory_path() / ("pellix-fuzz-bsp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
    return true;
  }();
  (void)inOwnDirectory;
  const std::string& path = WriteFuzzInput(data, size);
  try {
    BspMap map;
    map.Load(path.c_str());
    map.Trace({0, 0, 0}, {100, 50, 25}, 20);
    map.FindLeaf({10, 20, 30});
  } catch (const FatalError&) {
  }
  // Every load logs its steps; keep the log from growing over a long run.
  std::remove("log.txt");
  return 0;
}
