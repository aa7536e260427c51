/*
 * Turns a MidiSong into the bytes of a MIDI file. Events are first gathered with absolute ticks,
 * then each track is sorted and rewritten with the delta times the format stores. One end tick,
 * computed from the notes of the whole song, is passed to each track. Saving builds all the bytes
 * before it touches the disk, so a rejected note or channel leaves an existing file as it was.
 */
#include "tools/assetgen/MidiWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

struct TimedEvent {
  std::uint32_t tick;
  // Note-offs sort before note-ons of the same tick, so repeated keys restart cleanly.
  int order;
  std::vector<std::uint8_t> bytes;
};

// Splits the value into 7-bit groups, lowest first, then emits them highest first with the top bit
// set on all but the last. 480 is 3 * 128 + 96 and becomes 0x83 0x60. Five groups hold any 32-bit
// value, and the do loop gives zero its one byte.
void AppendVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(groups[--count] | 0x80);
  out.push_back(groups[0]);
}

// Each push_back keeps only the low eight bits of the shifted value, so bits above byteCount bytes
// are dropped: the tempo must fit in 24 bits.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int byteCount) {
  for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8) out.push_back(value >> shift);
}

std::vector<std::uint8_t> EncodeTrack(std::vector<TimedEvent> events, std::uint32_t endTick) {
  // Deltas are unsigned, so the ticks must ascend. The stable sort also keeps events of equal tick
  // and order as they were added, such as the part name before its program change.
  std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::uint8_t> track;
  std::uint32_t tick = 0;
  for (const TimedEvent& event : events) {
    AppendVariableLength(track, event.tick - tick);
    track.insert(track.end(), event.bytes.begin(), event.bytes.end());
    tick = event.tick;
  }
  // The max keeps this last delta from wrapping below zero if an event lies past endTick.
  AppendVariableLength(track, std::max(endTick, tick) - tick);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  return track;
}

std::vector<TimedEvent> TempoEvents(const MidiSong& song) {
  std::vector<std::uint8_t> tempo = {0xFF, 0x51, 0x03};
  AppendBigEndian(tempo, song.microsecondsPerQuarter, 3);
  // Time signature: beats of a quarter note, 24 clocks a beat, eight 32nds a quarter.
  const std::vector<std::uint8_t> meter = {0xFF, 0x58, 0x04, song.beatsPerBar, 2, 24, 8};
  return {{0, 0, tempo}, {0, 0, meter}};
}

std::vector<TimedEvent> PartEvents(const MidiPart& part) {
  // The channel is OR-ed into the low four bits of the status bytes; a larger number would change
  // the kind of message.
  if (part.channel > 15) throw std::runtime_error("MIDI channel out of range in " + part.name);
  const std::uint8_t channel = part.channel;
  std::vector<std::uint8_t> name = {0xFF, 0x03};
  AppendVariableLength(name, static_cast<std::uint32_t>(part.name.size()));
  name.insert(name.end(), part.name.begin(), part.name.end());
  std::vector<TimedEvent> events = {
      {0, 0, name},
      {0, 0, {static_cast<std::uint8_t>(0xC0 | channel), part.program}},
      {0, 0, {static_cast<std::uint8_t>(0xB0 | channel), 7, part.volume}},
      {0, 0, {static_cast<std::uint8_t>(0xB0 | channel), 10, part.pan}},
  };
  for (const MidiNote& note : part.notes) {
    // A note-on of velocity 0 means note-off in MIDI. A note of zero length would have its
    // note-off sorted ahead of its own note-on and keep sounding.
    if (note.key > 127 || note.velocity == 0 || note.velocity > 127 || note.lengthTicks == 0) {
      throw std::runtime_error("bad note in " + part.name);
    }
    events.push_back(
        {note.startTick, 2, {static_cast<std::uint8_t>(0x90 | channel), note.key, note.velocity}});
    events.push_back({note.startTick + note.lengthTicks,
                      1,
                      {static_cast<std::uint8_t>(0x80 | channel), note.key, 0}});
  }
  return events;
}

std::uint32_t SongEndTick(const MidiSong& song) {
  std::uint32_t last = 0;
  for (const MidiPart& part : song.parts) {
    for (const MidiNote& note : part.notes)
      last = std::max(last, note.startTick + note.lengthTicks);
  }
  const std::uint32_t bar = song.ticksPerQuarter * song.beatsPerBar;
  // Rounds up to a whole bar: with 1920 ticks a bar, 3700 becomes 3840, while 3840 stays. A song
  // without notes ends at 0. The bar length must not be zero.
  return (last + bar - 1) / bar * bar;
}

void AppendTrack(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& track) {
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  AppendBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
}

}  // namespace

std::vector<std::uint8_t> WriteMidiFile(const MidiSong& song) {
  const std::uint32_t endTick = SongEndTick(song);
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  // The extra track is the one for tempo and meter.
  AppendBigEndian(file, static_cast<std::uint32_t>(song.parts.size() + 1), 2);
  AppendBigEndian(file, song.ticksPerQuarter, 2);
  AppendTrack(file, EncodeTrack(TempoEvents(song), endTick));
  for (const MidiPart& part : song.parts) AppendTrack(file, EncodeTrack(PartEvents(part), endTick));
  return file;
}

void SaveMidiFile(const MidiSong& song, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = WriteMidiFile(song);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream stream(path, std::ios::binary);
  stream.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check reports it too.
  if (!stream) throw std::runtime_error("cannot write " + path.string());
}
