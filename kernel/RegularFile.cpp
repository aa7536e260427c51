#include "kernel/RegularFile.h"

#include <sys/stat.h>

std::FILE* OpenRegularFile(const char* name, const char* mode) {
  std::FILE* file = std::fopen(name, mode);
  if (file == nullptr) return nullptr;
  struct stat status {};
  // Testing the open stream rather than the name guarantees that the file checked is the file
  // returned.
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}
