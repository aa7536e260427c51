#pragma once

#include <cstdint>
#include <vector>

// What the program needs to know of a standard MIDI file before the synthesiser plays it.
struct MidiFileInfo {
  int format = 0;
  int trackCount = 0;
  // Ticks per quarter note, or the raw SMPTE word when its top bit is set.
  int division = 0;
  // Tick of the last event over all tracks.
  std::uint32_t lengthTicks = 0;
  double lengthSeconds = 0.0;
};

// Walks every chunk and every event of the file with bounds checks. False for anything that is
// not a complete, well-formed file of format 0, 1 or 2; a damaged file never makes it read
// outside `bytes`.
bool ReadMidiFileInfo(const std::vector<std::uint8_t>& bytes, MidiFileInfo& info);
