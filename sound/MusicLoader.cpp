#include "sound/MusicLoader.h"

#include <fstream>
#include <iterator>

#include "sound/MidiFile.h"

MusicLoader::MusicLoader(std::filesystem::path searchDirectory)
    : m_SearchDirectory(std::move(searchDirectory)) {}

bool MusicLoader::Load(const char* name, std::vector<std::uint8_t>& file) const {
  std::ifstream stream(m_SearchDirectory / name, std::ios::binary);
  if (!stream) return false;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream),
                                  std::istreambuf_iterator<char>()};
  MidiFileInfo info;
  if (stream.bad() || !ReadMidiFileInfo(bytes, info)) return false;
  file = std::move(bytes);
  return true;
}
