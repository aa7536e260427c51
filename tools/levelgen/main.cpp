// Compiles our level and writes "maps/level.bsp" and the textures it names into a run directory.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/levelgen/BspFileWriter.h"
#include "tools/levelgen/LevelCompiler.h"
#include "tools/levelgen/LevelTextures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: levelgen RUN_DIRECTORY\n");
    // Exit status 2 means wrong usage; 1 means the run itself failed.
    return 2;
  }
  const std::filesystem::path run = argv[1];
  try {
    WriteLevelTextures(run);
    // The whole file is built in memory before the output is opened, so a compile that throws
    // leaves an existing level.bsp untouched, though the textures are already written.
    const std::vector<std::uint8_t> bytes = WriteBspFile(CompileLevel(MakeLevelLayout()));
    std::filesystem::create_directories(run / "maps");
    const std::filesystem::path path = run / "maps" / "level.bsp";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this test catches it too.
    if (!out) {
      std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "levelgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
