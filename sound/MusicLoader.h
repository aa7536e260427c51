#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Finds music files by the names the scenes use, relative to a search directory fixed when the
// loader is made: changing the working directory later does not change where files are found.
class MusicLoader {
 public:
  explicit MusicLoader(std::filesystem::path searchDirectory);

  const std::filesystem::path& SearchDirectory() const { return m_SearchDirectory; }

  // The piece the synthesiser is given (within the bounds of MidiFile.h), when the file exists
  // and is a well-formed standard MIDI file.
  bool Load(const char* name, std::vector<std::uint8_t>& file) const;

 private:
  std::filesystem::path m_SearchDirectory;
};
