#pragma once

#include <cstdint>
#include <vector>

#include "sound/MidiFile.h"

// One event of a piece as the synthesiser is given it: a channel message, or a tempo change.
struct MidiEvent {
  static constexpr std::uint8_t kTempo = 0xFF;

  std::uint32_t tick = 0;
  // The channel message's status byte (running status resolved), or kTempo.
  std::uint8_t status = 0;
  std::uint8_t data1 = 0;
  std::uint8_t data2 = 0;
  // Microseconds per quarter note of a tempo change.
  std::uint32_t microsecondsPerQuarter = 0;
};

// Data bytes that follow a channel message's status byte.
inline int DataBytesOf(std::uint8_t status) {
  const std::uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Writes the events (in time order, a tick of `endTick` or earlier each) as a format 0 file of
// `ticksPerQuarter`, leaving out the notes beyond the bounds of MidiFile.h; fills the length and,
// when notes were left out, the cut flag of `info`.
void WritePlayablePiece(const std::vector<MidiEvent>& events, std::uint32_t endTick,
                        int ticksPerQuarter, MidiFileInfo& info, std::vector<std::uint8_t>& file);
