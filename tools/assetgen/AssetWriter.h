#pragma once

#include <filesystem>
#include <vector>

// Every generator registers its writer from its own source file, so adding a kind of data file
// touches nothing shared: a file-scope `AssetWriterRegistration` is all it takes.
using AssetWriterFunction = void (*)(const std::filesystem::path& runDirectory);

struct AssetWriterEntry {
  const char* name;
  AssetWriterFunction write;
};

std::vector<AssetWriterEntry>& RegisteredAssetWriters();

struct AssetWriterRegistration {
  AssetWriterRegistration(const char* name, AssetWriterFunction write) {
    RegisteredAssetWriters().push_back({name, write});
  }
};
