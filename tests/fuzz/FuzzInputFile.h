#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// A fresh folder of this process's own under TMPDIR (or /tmp), removed when the run ends:
// parallel fuzzing jobs never share a file, so every execution can be repeated alone.
inline const std::string& OwnFuzzFolder() {
  static const std::string folder = [] {
    const char* directory = std::getenv("TMPDIR");
    std::string pattern = std::string(directory ? directory : "/tmp") + "/pellix-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  static const bool removedAtExit = [] {
    return std::atexit([] {
             std::error_code ignored;
             std::filesystem::remove_all(folder, ignored);
           }) == 0;
  }();
  (void)removedAtExit;
  return folder;
}

// For code that writes into the working directory (log.txt, the level loader's temporary
// files): the own folder becomes the working directory. Paths given to the fuzzer on its command
// line must then be absolute (./dev.sh gives them so).
inline void EnterOwnFuzzFolder() {
  static const bool entered = chdir(OwnFuzzFolder().c_str()) == 0;
  if (!entered) std::abort();
}

// The readers under test take file names, so each input is written to a file in the own folder
// before the reader sees it.
inline const std::string& WriteFuzzInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = OwnFuzzFolder() + "/input";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}
