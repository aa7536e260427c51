#include "level/TemporaryFile.h"

#include <cstdio>
#include <filesystem>

#include "kernel/Kernel.h"

TemporaryFile::~TemporaryFile() {
  // Only our own file: a folder of that name that made the write fail is not ours to remove.
  std::error_code error;
  if (std::filesystem::is_regular_file(m_Name, error)) std::remove(m_Name.c_str());
}

void TemporaryFile::RequireWritten() const {
  std::error_code error;
  if (!std::filesystem::is_regular_file(m_Name, error)) {
    Kernel::Fatal("Cannot write the temporary file %s in the working directory", m_Name.c_str());
  }
}
