#pragma once

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/BuildPaths.h"

// A scratch working directory for the life of the object, holding links to the named folders of
// the generated run directory (data, maps, ...), so that a test reads the generated files and
// writes its log where nothing else does. The previous working directory comes back at the end
// and the scratch directory is removed with its links.
class ScratchRunDirectory {
 public:
  ScratchRunDirectory(const std::string& name, std::initializer_list<const char*> folders)
      : m_Previous(std::filesystem::current_path()),
        m_Directory(std::filesystem::temp_directory_path() /
                    (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_Directory);
    for (const char* folder : folders) {
      std::filesystem::create_directory_symlink(
          std::filesystem::absolute(GeneratedRunDirectory() / folder), m_Directory / folder);
    }
    std::filesystem::current_path(m_Directory);
  }
  ~ScratchRunDirectory() {
    std::filesystem::current_path(m_Previous);
    std::filesystem::remove_all(m_Directory);
  }

  ScratchRunDirectory(const ScratchRunDirectory&) = delete;
  ScratchRunDirectory& operator=(const ScratchRunDirectory&) = delete;

 private:
  std::filesystem::path m_Previous;
  std::filesystem::path m_Directory;
};
