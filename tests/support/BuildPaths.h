#pragma once

#include <filesystem>

// Where the build put the generated data files and the programs, fixed when the tests are built,
// so tests find them from any working directory and without any environment.
inline std::filesystem::path GeneratedRunDirectory() {
  return PELLIX_TEST_RUN_DIR;
}

inline std::filesystem::path BuiltProgramDirectory() {
  return PELLIX_TEST_BIN_DIR;
}
