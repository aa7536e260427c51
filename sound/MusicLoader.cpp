/*
 * Joins the name to the search directory, reads that file into a local buffer and passes on only
 * the piece ReadMidiFile makes of it; a piece that was cut is logged but still counts as loaded.
 */
#include "sound/MusicLoader.h"

#include "kernel/ByteReader.h"
#include "kernel/Kernel.h"
#include "sound/MidiFile.h"

MusicLoader::MusicLoader(std::filesystem::path searchDirectory)
    : m_SearchDirectory(std::move(searchDirectory)) {}

bool MusicLoader::Load(const char* name, std::vector<std::uint8_t>& file) const {
  std::vector<std::uint8_t> bytes;
  MidiFileInfo info;
  if (!ReadFileBytes((m_SearchDirectory / name).string(), bytes) ||
      !ReadMidiFile(bytes, info, file)) {
    return false;
  }
  if (info.cut) Kernel::LogLine("Music file %s asks too much of the synthesiser: played cut", name);
  return true;
}
