#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Standard MIDI files written by the tests: well-formed pieces and hostile ones.

inline void AppendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t groups[4];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0 && count < 4);
  while (count > 1) out.push_back(groups[--count] | 0x80);
  out.push_back(groups[0]);
}

inline void AppendBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  out.insert(out.end(), {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                         static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// A standard MIDI file of `tracks` copies of one track's events, 480 ticks a quarter note:
// format 0 for one track, format 1 for more.
inline std::vector<uint8_t> MakeMidiFileOfTracks(const std::vector<uint8_t>& track,
                                                 uint16_t tracks) {
  std::vector<uint8_t> file = {'M',
                               'T',
                               'h',
                               'd',
                               0,
                               0,
                               0,
                               6,
                               0,
                               static_cast<uint8_t>(tracks > 1 ? 1 : 0),
                               static_cast<uint8_t>(tracks >> 8),
                               static_cast<uint8_t>(tracks),
                               0x01,
                               0xE0};
  file.reserve(file.size() + tracks * (track.size() + 8));
  for (uint16_t i = 0; i < tracks; ++i) {
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    AppendBigEndian32(file, static_cast<uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
  }
  return file;
}

inline std::vector<uint8_t> MakeMidiFileOfTrack(const std::vector<uint8_t>& track) {
  return MakeMidiFileOfTracks(track, 1);
}

// Every track holds one piano note of a quarter, then half a second of rest.
inline std::vector<uint8_t> MakeManyTracksFile(uint16_t tracks) {
  return MakeMidiFileOfTracks({0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C,
                               0x00, 0x83, 0x60, 0xFF, 0x2F, 0x00},
                              tracks);
}

// One track of about `bytes` bytes: notes on and off over the keyboard in running status,
// `delta` ticks apart (all on the first tick for 0), and the end.
inline std::vector<uint8_t> MakeRunningStatusFile(size_t bytes, uint32_t delta) {
  std::vector<uint8_t> track = {0x00, 0x90};
  track.reserve(bytes + 8);
  for (uint32_t i = 0; track.size() + 8 < bytes; ++i) {
    if (i > 0) AppendVariableLength(track, delta);
    track.push_back(static_cast<uint8_t>(24 + i / 2 % 80));
    track.push_back(i % 2 == 0 ? 0x64 : 0x00);
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  return MakeMidiFileOfTrack(track);
}

// 26 bytes: one track that holds only its end.
inline std::vector<uint8_t> MakeEndOnlyFile() {
  return MakeMidiFileOfTrack({0x00, 0xFF, 0x2F, 0x00});
}

// `notes` notes struck together on the first tick, held for a second.
inline std::vector<uint8_t> MakeChordFile(int notes) {
  std::vector<uint8_t> track;
  for (int i = 0; i < notes; ++i) track.insert(track.end(), {0x00, 0x90, uint8_t(i % 128), 0x64});
  track.insert(track.end(), {0x87, 0x40, 0xB0, 0x7B, 0x00, 0x00, 0xFF, 0x2F, 0x00});
  return MakeMidiFileOfTrack(track);
}
