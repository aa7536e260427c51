#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "support/BuildPaths.h"

// The standard output of the built pellix-bench run with these arguments in the generated run
// directory (where scenes find their data files); empty when it could not be started.
inline std::string RunBench(const std::string& arguments) {
  const std::string command = "cd '" + GeneratedRunDirectory().string() + "' && '" +
                              (BuiltProgramDirectory() / "pellix-bench").string() + "' " +
                              arguments;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string output;
  std::array<char, 4096> chunk;
  size_t read;
  while ((read = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0) {
    output.append(chunk.data(), read);
  }
  return output;
}
