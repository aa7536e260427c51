/*
 * Checks a MIDI file from its header to its last track and works out its length in ticks and
 * seconds. ReadMidiFileInfo reads the header, then walks chunks until it has found the promised
 * number of tracks; each track adds its tempo changes to one shared list and reports its last
 * tick. The longest track gives the length, which becomes seconds only after all tracks are read,
 * because the tempos are pooled.
 */
#include "sound/MidiFile.h"

#include <algorithm>
#include <limits>

#include "kernel/ByteReader.h"

namespace {

constexpr std::uint32_t kDefaultMicrosecondsPerQuarter = 500000;
constexpr std::uint64_t kMaxTicks = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kHeaderTag = 0x4D546864;  // "MThd"
constexpr std::uint32_t kTrackTag = 0x4D54726B;   // "MTrk"
constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaEndOfTrack = 0x2F;
constexpr std::uint8_t kSysEx = 0xF0;
constexpr std::uint8_t kSysExContinuation = 0xF7;

struct TempoChange {
  std::uint32_t tick;
  std::uint32_t microsecondsPerQuarter;
};

// The file format's variable-length quantity: seven bits a byte, at most four bytes.
bool ReadVariableLength(ByteReader& reader, std::uint32_t& value) {
  value = 0;
  // For example, the bytes 0x81 0x48 give (1 << 7) | 0x48 = 200. A fourth byte that still has its
  // top bit set is an error.
  for (int i = 0; i < 4; ++i) {
    std::uint8_t byte = 0;
    if (!reader.ReadU8(byte)) return false;
    value = (value << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

int DataBytesOf(std::uint8_t status) {
  // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
  // messages two.
  const std::uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// `first` is either a new status byte or, under running status, the first data byte of a message
// that reuses the last status: after 0x90 0x3C 0x40, the bytes 0x3E 0x40 are another 0x90 message.
// A running status of 0 means there is none to reuse.
bool ReadChannelMessage(ByteReader& track, std::uint8_t first, std::uint8_t& runningStatus) {
  std::uint8_t data = first;
  if (first & 0x80) {
    runningStatus = first;
    if (!track.ReadU8(data)) return false;
  } else if (runningStatus == 0) {
    return false;
  }
  if (data & 0x80) return false;
  if (DataBytesOf(runningStatus) == 2) {
    if (!track.ReadU8(data) || (data & 0x80)) return false;
  }
  return true;
}

bool ReadMetaEvent(ByteReader& track, std::uint32_t tick, std::vector<TempoChange>& tempos,
                   bool& endOfTrack) {
  std::uint8_t type = 0;
  std::uint32_t length = 0;
  if (!track.ReadU8(type) || !ReadVariableLength(track, length)) return false;
  if (type == kMetaTempo && length == 3) {
    std::uint32_t microsecondsPerQuarter = 0;
    if (!track.ReadBigEndian(3, microsecondsPerQuarter)) return false;
    // A tempo of zero is dropped, and the previous one goes on.
    if (microsecondsPerQuarter > 0) tempos.push_back({tick, microsecondsPerQuarter});
    return true;
  }
  endOfTrack = type == kMetaEndOfTrack;
  return track.Skip(length);
}

// Reads one track's events; `lengthTicks` becomes the tick of its last event.
bool ReadTrack(ByteReader track, std::vector<TempoChange>& tempos, std::uint32_t& lengthTicks) {
  std::uint64_t tick = 0;
  std::uint8_t runningStatus = 0;
  bool endOfTrack = false;
  while (!track.AtEnd() && !endOfTrack) {
    std::uint32_t delta = 0;
    std::uint8_t first = 0;
    if (!ReadVariableLength(track, delta) || !track.ReadU8(first)) return false;
    tick += delta;
    // The sum is 64 bits wide, so it cannot wrap before this check, and the cast below loses
    // nothing.
    if (tick > kMaxTicks) return false;
    const auto tick32 = static_cast<std::uint32_t>(tick);
    if (first == kMetaEvent) {
      // Meta and system exclusive events cancel running status.
      runningStatus = 0;
      if (!ReadMetaEvent(track, tick32, tempos, endOfTrack)) return false;
    } else if (first == kSysEx || first == kSysExContinuation) {
      runningStatus = 0;
      std::uint32_t length = 0;
      if (!ReadVariableLength(track, length) || !track.Skip(length)) return false;
    } else if (first >= 0xF0) {
      // System common and real-time messages have no place in a file.
      return false;
    } else if (!ReadChannelMessage(track, first, runningStatus)) {
      return false;
    }
  }
  lengthTicks = static_cast<std::uint32_t>(tick);
  return true;
}

double SecondsOfSmpte(int division, std::uint32_t ticks) {
  // The high byte is a negated frame rate and the low byte the ticks per frame: 0xE728 means 25
  // frames of 40 ticks, so 500 ticks last 0.5 seconds.
  const int framesCode = -static_cast<std::int8_t>(division >> 8);
  const double framesPerSecond = framesCode == 29 ? 29.97 : framesCode;
  const int ticksPerFrame = division & 0xFF;
  if (framesPerSecond <= 0.0 || ticksPerFrame == 0) return 0.0;
  return ticks / (framesPerSecond * ticksPerFrame);
}

double SecondsOfMetrical(int ticksPerQuarter, std::vector<TempoChange> tempos,
                         std::uint32_t ticks) {
  // Tempos arrive track by track, so they need sorting; a stable sort lets the last one read win
  // at equal ticks.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  // Each stretch between changes is timed at its own tempo. With 480 ticks per quarter and a
  // change to 250000 at tick 480, 960 ticks take 0.5 + 0.25 = 0.75 seconds.
  double seconds = 0.0;
  std::uint32_t tick = 0;
  std::uint32_t tempo = kDefaultMicrosecondsPerQuarter;
  for (const TempoChange& change : tempos) {
    if (change.tick >= ticks) break;
    seconds += (change.tick - tick) * 1e-6 * tempo / ticksPerQuarter;
    tick = change.tick;
    tempo = change.microsecondsPerQuarter;
  }
  return seconds + (ticks - tick) * 1e-6 * tempo / ticksPerQuarter;
}

bool ReadHeader(ByteReader& file, MidiFileInfo& info) {
  std::uint32_t tag = 0, length = 0, format = 0, tracks = 0, division = 0;
  if (!file.ReadBigEndian(4, tag) || tag != kHeaderTag) return false;
  if (!file.ReadBigEndian(4, length) || length < 6) return false;
  if (!file.ReadBigEndian(2, format) || !file.ReadBigEndian(2, tracks) ||
      !file.ReadBigEndian(2, division) || !file.Skip(length - 6)) {
    return false;
  }
  if (format > 2 || tracks == 0 || division == 0) return false;
  info.format = static_cast<int>(format);
  info.trackCount = static_cast<int>(tracks);
  info.division = static_cast<int>(division);
  return true;
}

}  // namespace

bool ReadMidiFileInfo(const std::vector<std::uint8_t>& bytes, MidiFileInfo& info) {
  ByteReader file(bytes);
  MidiFileInfo read;
  if (!ReadHeader(file, read)) return false;
  std::vector<TempoChange> tempos;
  for (int found = 0; found < read.trackCount;) {
    std::uint32_t tag = 0, length = 0;
    ByteReader chunk(nullptr, 0);
    if (!file.ReadBigEndian(4, tag) || !file.ReadBigEndian(4, length) ||
        !file.Split(length, chunk)) {
      return false;
    }
    // Chunks of unknown kinds are allowed between tracks and carry nothing to play.
    if (tag != kTrackTag) continue;
    std::uint32_t trackTicks = 0;
    if (!ReadTrack(chunk, tempos, trackTicks)) return false;
    read.lengthTicks = std::max(read.lengthTicks, trackTicks);
    ++found;
  }
  read.lengthSeconds = (read.division & 0x8000)
                           ? SecondsOfSmpte(read.division, read.lengthTicks)
                           : SecondsOfMetrical(read.division, tempos, read.lengthTicks);
  // `info` is written only here, so a failed read leaves it as it was.
  info = read;
  return true;
}
