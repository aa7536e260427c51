#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the program needs to know of a standard MIDI file before the synthesiser plays it.
struct MidiFileInfo {
  int format = 0;
  // Tracks the file holds.
  int trackCount = 0;
  // Ticks per quarter note, or the raw SMPTE word when its top bit is set.
  int division = 0;
  // Tick of the end of the piece as it plays: the last event over all tracks, within the bounds.
  std::uint32_t lengthTicks = 0;
  double lengthSeconds = 0.0;
  // Whether the file asked for more than the bounds below and plays cut to them.
  bool cut = false;
};

// What one file may ask of the synthesiser. A file beyond them plays cut: only its first
// kMaxMidiTracks tracks, each with its first kMaxMidiEvents / (tracks kept) events, and no new
// note while kMaxNotesAtOnce notes are held or were started within the last kNoteWindowSeconds.
constexpr int kMaxMidiTracks = 64;
constexpr std::size_t kMaxMidiEvents = 131072;
constexpr int kMaxNotesAtOnce = 96;
constexpr double kNoteWindowSeconds = 0.05;
// A looping piece shorter than this is played with silence up to this length, so that no
// render of the synthesiser ever starts the piece over and over.
constexpr double kMinPieceSeconds = 1.0;

// Walks every chunk and every event of the file with bounds checks. False for anything that is
// not a complete, well-formed file of format 0, 1 or 2; a damaged file never makes it read
// outside `bytes`. Otherwise `playable` becomes the piece as the synthesiser is given it: one
// track of its channel messages and tempo changes in time order, within the bounds above, timed
// in ticks per quarter note.
bool ReadMidiFile(const std::vector<std::uint8_t>& bytes, MidiFileInfo& info,
                  std::vector<std::uint8_t>& playable);

// The same check and information without the playable piece.
bool ReadMidiFileInfo(const std::vector<std::uint8_t>& bytes, MidiFileInfo& info);
