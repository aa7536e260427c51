#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A note of a generated piece, in ticks of the song's resolution.
struct MidiNote {
  std::uint32_t startTick;
  std::uint32_t lengthTicks;
  std::uint8_t key;
  std::uint8_t velocity;
};

// One instrument on one MIDI channel (channel 9 is the drum kit).
struct MidiPart {
  std::string name;
  std::uint8_t channel;
  std::uint8_t program;
  std::uint8_t volume;
  // 0 left, 64 centre, 127 right.
  std::uint8_t pan;
  std::vector<MidiNote> notes;
};

struct MidiSong {
  std::uint16_t ticksPerQuarter;
  std::uint32_t microsecondsPerQuarter;
  std::uint8_t beatsPerBar;
  std::vector<MidiPart> parts;
};

// The song as a standard MIDI file of format 1: a tempo track, then one track per part. Every
// track ends at the end of the song's last bar, so a looping player keeps the bar lines.
std::vector<std::uint8_t> WriteMidiFile(const MidiSong& song);

// Writes the song to `path`, creating its folders; raises std::runtime_error naming the file when
// it cannot be written.
void SaveMidiFile(const MidiSong& song, const std::filesystem::path& path);
