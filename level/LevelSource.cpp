/*
 * Holds the global level choice and splits combined archive paths.
 */
#include "level/LevelSource.h"

#include "level/LetterCase.h"

LevelSource g_LevelSource;

bool SplitArchivePath(const std::string& path, std::string& archive, std::string& member) {
  // Colons not preceded by ".pk3" are passed over: in "C:/pak0.pk3:maps/a.bsp" the second one
  // splits.
  for (std::size_t colon = path.find(':'); colon != std::string::npos;
       colon = path.find(':', colon + 1)) {
    if (!EndsWithIgnoringCase(path.substr(0, colon), ".pk3")) continue;
    archive = path.substr(0, colon);
    member = path.substr(colon + 1);
    return true;
  }
  return false;
}
