// Any bytes as a level file. A damaged file may end in a fatal error; it must never crash, hang
// or read outside its buffer. Seeded with the generated level and small levels of our level
// compiler (lightmaps left out, so that a seed is a few kilobytes).

#include <cstdio>

#include "fuzz/FuzzInputFile.h"
#include "kernel/FatalError.h"
#include "kernel/Kernel.h"
#include "level/BspMap.h"

// The map's drawing code links the renderer, which links the kernel object and with it the
// application's start, run and stop hooks; a fuzz run starts no kernel.
void Kernel::StartSubsystems() {}
void Kernel::Run() {}
void Kernel::StopSubsystems() {}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The loader writes log.txt and its short-lived temporary files into the working directory:
  // one of this process's own, so parallel jobs never read each other's entity text.
  EnterOwnFuzzFolder();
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
