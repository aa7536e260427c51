// Writes the program's data files (textures, font, logo, die faces, music) into a run directory.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/assetgen/AssetWriter.h"

std::vector<AssetWriterEntry>& RegisteredAssetWriters() {
  static std::vector<AssetWriterEntry> writers;
  return writers;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen RUN_DIRECTORY\n");
    return 2;
  }
  const std::filesystem::path runDirectory = argv[1];
  try {
    for (const AssetWriterEntry& writer : RegisteredAssetWriters()) {
      writer.write(runDirectory);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
