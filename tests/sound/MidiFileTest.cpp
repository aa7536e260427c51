/*
 * Tests the MIDI reader on small files built in memory. Valid files check the header fields and
 * the length in ticks and seconds, under fixed tempo, changing tempo and timecode. The rejection
 * test damages a fresh one-note file in one way at a time and expects the reader to return false.
 */
#include <functional>

#include "sound/MidiFile.h"
#include "sound/SoundTestSupport.h"

namespace {

// Offsets in the file MakeMidiFile writes.
constexpr size_t kHeaderLengthLow = 7;
// Numbers are stored high byte first, so these offsets name the last byte of each field. The
// header chunk fills bytes 0 to 13, the track's tag and length bytes 14 to 21, and its events
// start at 22.
constexpr size_t kFormatLow = 9;
constexpr size_t kTrackCountLow = 11;
constexpr size_t kTrackLengthLow = 21;
constexpr size_t kFirstEvent = 22;

std::vector<uint8_t> OneNoteFile() {
  return MakeMidiFile(0, {{0, 480, 60}}, 960);
}

TEST(MidiFile, ReadsHeaderAndLengthOfAWellFormedFile) {
  MidiFileInfo info;
  ASSERT_TRUE(ReadMidiFileInfo(MakeMidiFile(0, {{0, 480, 60}, {960, 480, 64}}, 1920), info));
  EXPECT_EQ(info.format, 0);
  EXPECT_EQ(info.trackCount, 1);
  EXPECT_EQ(info.division, 480);
  EXPECT_EQ(info.lengthTicks, 1920u);
  // At the default half second per quarter note, 1920 ticks / 480 = 4 quarter notes last two
  // seconds.
  EXPECT_DOUBLE_EQ(info.lengthSeconds, 2.0);
}

TEST(MidiFile, LengthInSecondsFollowsTempoChanges) {
  // One second at the default tempo, then a quarter note of a full second for 960 more ticks.
  const std::vector<uint8_t> track = {0x87, 0x40, 0xFF, 0x51, 0x03, 0x0F, 0x42,
                                      0x40, 0x87, 0x40, 0xFF, 0x2F, 0x00};
  MidiFileInfo info;
  // The bytes 0x87 0x40 encode 7 * 128 + 64 = 960 ticks, and 0x0F4240 is 1000000 microseconds per
  // quarter note. The two halves last 2 * 0.5 and 2 * 1 seconds, three in all.
  ASSERT_TRUE(ReadMidiFileInfo(MakeMidiFileOfTrack(track), info));
  EXPECT_EQ(info.lengthTicks, 1920u);
  EXPECT_DOUBLE_EQ(info.lengthSeconds, 3.0);
}

TEST(MidiFile, LengthInSecondsOfATimecodeDivision) {
  std::vector<uint8_t> file = MakeMidiFile(0, {{0, 480, 60}}, 2000);
  // 25 frames a second, 40 ticks a frame: a thousand ticks a second.
  file[12] = 0xE7;
  // Bytes 12 and 13 are the division. 0xE7 is -25 as a signed byte, and the negative sign marks
  // timecode, so 2000 ticks last 2000 / (25 * 40) = 2 seconds.
  file[13] = 40;
  MidiFileInfo info;
  ASSERT_TRUE(ReadMidiFileInfo(file, info));
  EXPECT_DOUBLE_EQ(info.lengthSeconds, 2.0);
}

TEST(MidiFile, SkipsChunksOfUnknownKinds) {
  std::vector<uint8_t> file = OneNoteFile();
  const std::vector<uint8_t> alien = {'X', 'y', 'z', 'w', 0, 0, 0, 2, 0xAB, 0xCD};
  // Goes between the header and the track. The header still counts one track, so the extra chunk
  // must not be taken for it.
  file.insert(file.begin() + 14, alien.begin(), alien.end());
  MidiFileInfo info;
  EXPECT_TRUE(ReadMidiFileInfo(file, info));
  EXPECT_EQ(info.lengthTicks, 960u);
}

TEST(MidiFile, RejectsDamagedFiles) {
  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  // The first event has a delta time of one byte at kFirstEvent, so its status is at + 1 and its
  // data begins at + 2.
  const Damage damages[] = {
      {"empty file", [](auto& f) { f.clear(); }},
      {"wrong header tag", [](auto& f) { f[0] = 'X'; }},
      {"header shorter than six bytes", [](auto& f) { f[kHeaderLengthLow] = 4; }},
      {"file cut inside the header", [](auto& f) { f.resize(10); }},
      {"unknown format", [](auto& f) { f[kFormatLow] = 3; }},
      {"no tracks", [](auto& f) { f[kTrackCountLow] = 0; }},
      {"fewer tracks than the header counts", [](auto& f) { f[kTrackCountLow] = 2; }},
      {"track longer than the file", [](auto& f) { f[kTrackLengthLow] += 1; }},
      {"file cut inside a track", [](auto& f) { f.resize(f.size() - 4); }},
      {"data byte without a status", [](auto& f) { f[kFirstEvent + 1] = 0x3C; }},
      {"status byte where data belongs", [](auto& f) { f[kFirstEvent + 2] = 0x90; }},
      {"delta time of five bytes",
       [](auto& f) {
         f.insert(f.begin() + kFirstEvent, {0x80, 0x80, 0x80, 0x80});
         // The track length grows with the four added bytes, so the delta time is the only thing
         // wrong.
         f[kTrackLengthLow] += 4;
       }},
      {"system common message in a track", [](auto& f) { f[kFirstEvent + 1] = 0xF2; }},
      {"meta event longer than its track", [](auto& f) { f[f.size() - 1] = 0x10; }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::vector<uint8_t> file = OneNoteFile();
    damage.apply(file);
    MidiFileInfo info;
    EXPECT_FALSE(ReadMidiFileInfo(file, info));
  }
}

}  // namespace
