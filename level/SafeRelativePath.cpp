/*
 * Rewrites a name with "/" separators and refuses one that could leave its folder.
 */
#include "level/SafeRelativePath.h"

#include <algorithm>

bool ToSafeRelativePath(const std::string& name, std::string& path) {
  path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || path[0] == '/' || path.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    // Compares whole components: "a/../b" is refused, "a..b" passes.
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}
