#include "sound/MidiFile.h"

#include <algorithm>
#include <limits>

#include "kernel/ByteReader.h"
#include "sound/MidiEvent.h"

namespace {

constexpr std::uint64_t kMaxTicks = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kHeaderTag = 0x4D546864;  // "MThd"
constexpr std::uint32_t kTrackTag = 0x4D54726B;   // "MTrk"
constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaEndOfTrack = 0x2F;
constexpr std::uint8_t kSysEx = 0xF0;
constexpr std::uint8_t kSysExContinuation = 0xF7;
constexpr int kSmpteDropFrameCode = 29;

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

bool ReadChannelMessage(ByteReader& track, std::uint8_t first, std::uint8_t& runningStatus,
                        MidiEvent& event) {
  std::uint8_t data = first;
  if (first & 0x80) {
    runningStatus = first;
    if (!track.ReadU8(data)) return false;
  } else if (runningStatus == 0) {
    return false;
  }
  if (data & 0x80) return false;
  event.status = runningStatus;
  event.data1 = data;
  if (DataBytesOf(runningStatus) == 2) {
    if (!track.ReadU8(data) || (data & 0x80)) return false;
    event.data2 = data;
  }
  return true;
}

// `event` becomes a tempo change when the meta event is one.
bool ReadMetaEvent(ByteReader& track, MidiEvent& event, bool& endOfTrack) {
  std::uint8_t type = 0;
  std::uint32_t length = 0;
  if (!track.ReadU8(type) || !ReadVariableLength(track, length)) return false;
  if (type == kMetaTempo && length == 3) {
    std::uint32_t microsecondsPerQuarter = 0;
    if (!track.ReadBigEndian(3, microsecondsPerQuarter)) return false;
    if (microsecondsPerQuarter > 0) {
      event.status = MidiEvent::kTempo;
      event.microsecondsPerQuarter = microsecondsPerQuarter;
    }
    return true;
  }
  endOfTrack = type == kMetaEndOfTrack;
  return track.Skip(length);
}

// What one track gives the piece: at most `budget` events, its end the tick of its last event
// (of its last kept event when it held more).
struct TrackReading {
  std::size_t budget = 0;
  bool keepTempos = true;
  std::uint32_t endTick = 0;
  bool cut = false;
};

bool ReadTrack(ByteReader track, TrackReading& reading, std::vector<MidiEvent>& events) {
  std::uint64_t tick = 0;
  std::uint8_t runningStatus = 0;
  bool endOfTrack = false;
  std::size_t kept = 0;
  while (!track.AtEnd() && !endOfTrack) {
    std::uint32_t delta = 0;
    std::uint8_t first = 0;
    if (!ReadVariableLength(track, delta) || !track.ReadU8(first)) return false;
    tick += delta;
    if (tick > kMaxTicks) return false;
    MidiEvent event;
    event.tick = static_cast<std::uint32_t>(tick);
    if (first == kMetaEvent) {
      // Meta and system exclusive events cancel running status.
      runningStatus = 0;
      if (!ReadMetaEvent(track, event, endOfTrack)) return false;
      if (!reading.keepTempos) event.status = 0;
    } else if (first == kSysEx || first == kSysExContinuation) {
      // The players never pass these on: they could reset the whole synthesiser.
      runningStatus = 0;
      std::uint32_t length = 0;
      if (!ReadVariableLength(track, length) || !track.Skip(length)) return false;
    } else if (first >= 0xF0) {
      // System common and real-time messages have no place in a file.
      return false;
    } else if (!ReadChannelMessage(track, first, runningStatus, event)) {
      return false;
    }
    if (event.status != 0) {
      if (kept < reading.budget) {
        events.push_back(event);
        ++kept;
      } else {
        reading.cut = true;
      }
    }
    if (!reading.cut) reading.endTick = event.tick;
  }
  return true;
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

// The piece's timing in ticks per quarter note. A timecode division (frames a second in the top
// byte, negated, and ticks a frame) becomes that many ticks a quarter note of about a second,
// set by one tempo change at the start; the file's own tempo changes do not apply to it.
bool MetricalTiming(int division, int& ticksPerQuarter, std::vector<MidiEvent>& events) {
  if ((division & 0x8000) == 0) {
    ticksPerQuarter = division;
    return true;
  }
  const int framesCode = -static_cast<std::int8_t>(division >> 8);
  const int ticksPerFrame = division & 0xFF;
  if (ticksPerFrame == 0) return false;
  const bool dropFrame = framesCode == kSmpteDropFrameCode;
  ticksPerQuarter = (dropFrame ? 30 : framesCode) * ticksPerFrame;
  MidiEvent tempo;
  tempo.status = MidiEvent::kTempo;
  // 29.97 frames a second are timed as 30 in a quarter note of 30 / 29.97 seconds.
  tempo.microsecondsPerQuarter = dropFrame ? 1001001 : 1000000;
  events.push_back(tempo);
  return true;
}

}  // namespace

bool ReadMidiFile(const std::vector<std::uint8_t>& bytes, MidiFileInfo& info,
                  std::vector<std::uint8_t>& playable) {
  ByteReader file(bytes);
  MidiFileInfo read;
  if (!ReadHeader(file, read)) return false;
  std::vector<MidiEvent> events;
  int ticksPerQuarter = 0;
  if (!MetricalTiming(read.division, ticksPerQuarter, events)) return false;
  const int keptTracks = std::min(read.trackCount, kMaxMidiTracks);
  read.cut = read.trackCount > keptTracks;
  std::uint32_t endTick = 0;
  for (int found = 0; found < read.trackCount;) {
    std::uint32_t tag = 0, length = 0;
    ByteReader chunk(nullptr, 0);
    if (!file.ReadBigEndian(4, tag) || !file.ReadBigEndian(4, length) ||
        !file.Split(length, chunk)) {
      return false;
    }
    // Chunks of unknown kinds are allowed between tracks and carry nothing to play.
    if (tag != kTrackTag) continue;
    TrackReading reading;
    reading.budget = found < keptTracks ? kMaxMidiEvents / keptTracks : 0;
    reading.keepTempos = (read.division & 0x8000) == 0;
    if (!ReadTrack(chunk, reading, events)) return false;
    if (found < keptTracks) {
      endTick = std::max(endTick, reading.endTick);
      read.cut = read.cut || reading.cut;
    }
    ++found;
  }
  // Tracks play side by side; at one tick the earlier track's events come first.
  std::stable_sort(events.begin(), events.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
  WritePlayablePiece(events, endTick, ticksPerQuarter, read, playable);
  info = read;
  return true;
}

bool ReadMidiFileInfo(const std::vector<std::uint8_t>& bytes, MidiFileInfo& info) {
  std::vector<std::uint8_t> playable;
  return ReadMidiFile(bytes, info, playable);
}
