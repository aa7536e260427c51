/*
 * Reads a music file into memory and hands it over only when ReadMidiFileInfo accepts it; on
 * failure the caller's vector keeps its old contents.
 */
#include "sound/MusicLoader.h"

#include "kernel/ByteReader.h"
#include "sound/MidiFile.h"

MusicLoader::MusicLoader(std::filesystem::path searchDirectory)
    : m_SearchDirectory(std::move(searchDirectory)) {}

bool MusicLoader::Load(const char* name, std::vector<std::uint8_t>& file) const {
  std::vector<std::uint8_t> bytes;
  MidiFileInfo info;
  if (!ReadFileBytes((m_SearchDirectory / name).string(), bytes) ||
      !ReadMidiFileInfo(bytes, info)) {
    return false;
  }
  file = std::move(bytes);
  return true;
}
