#pragma once

#include <string>

// Which level the Squash scene walks and where the game files it names are: set once from the
// command line before any scene starts.
struct LevelSource {
  // A level file, or "ARCHIVE.pk3:maps/NAME.bsp" for one inside an archive.
  std::string m_Map = "maps/level.bsp";
  // A game's folder: its loose files, then its .pk3 archives in name order; empty for none.
  std::string m_GameFolder;
};

extern LevelSource g_LevelSource;

// Splits "ARCHIVE.pk3:MEMBER" (any letter case of ".pk3"); false for a plain path.
bool SplitArchivePath(const std::string& path, std::string& archive, std::string& member);
