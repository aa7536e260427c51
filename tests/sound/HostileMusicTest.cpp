#include <atomic>
#include <functional>
#include <thread>

#include "sound/MidiFile.h"
#include "sound/MusicSegment.h"
#include "sound/MusicTrack.h"
#include "sound/SoundSubsystem.h"
#include "sound/SoundTestSupport.h"

namespace {

struct HostileFile {
  const char* what;
  std::function<std::vector<uint8_t>()> make;
  bool cut;
};

// Files that once froze the program: at their first frames, or at the music's stop.
const HostileFile kHostileFiles[] = {
    {"65,535 tracks", [] { return MakeManyTracksFile(65535); }, true},
    {"10 MB of running-status notes on one tick", [] { return MakeRunningStatusFile(10 << 20, 0); },
     true},
    {"one track that holds only its end", [] { return MakeEndOnlyFile(); }, false},
    {"128 tracks", [] { return MakeManyTracksFile(128); }, true},
    {"30 KB of running-status notes on one tick", [] { return MakeRunningStatusFile(30 << 10, 0); },
     true},
    {"1,000 notes on one tick", [] { return MakeChordFile(1000); }, true},
};

// What the synthesiser is given: note-ons counted and the ticks of events, walking the one track
// of the written piece.
struct PieceCount {
  int tracks = 0;
  int noteOns = 0;
  size_t events = 0;
};

PieceCount CountPiece(const std::vector<uint8_t>& piece) {
  PieceCount count;
  count.tracks = piece[10] << 8 | piece[11];
  for (size_t at = 22; at < piece.size();) {
    while (piece[at] & 0x80) ++at;
    ++at;
    const uint8_t status = piece[at];
    if (status == 0xFF) {
      at += 3 + piece[at + 2];
    } else {
      if ((status & 0xF0) == 0x90 && piece[at + 2] > 0) ++count.noteOns;
      at += (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    }
    ++count.events;
  }
  return count;
}

TEST(HostileMusic, EveryFilePlaysCutToTheBoundsAndNeverTooShort) {
  for (const HostileFile& hostile : kHostileFiles) {
    SCOPED_TRACE(hostile.what);
    MidiFileInfo info;
    std::vector<uint8_t> piece;
    ASSERT_TRUE(ReadMidiFile(hostile.make(), info, piece));
    EXPECT_EQ(info.cut, hostile.cut);
    const PieceCount count = CountPiece(piece);
    EXPECT_EQ(count.tracks, 1);
    EXPECT_LE(count.events, kMaxMidiEvents + 3);
    EXPECT_LE(count.noteOns, std::max(kMaxNotesAtOnce, kMaxMidiTracks));
    // The piece as played lasts at least a second: a loop never restarts within one render.
    MidiFileInfo played;
    ASSERT_TRUE(ReadMidiFileInfo(piece, played));
    EXPECT_GE(played.lengthSeconds, kMinPieceSeconds);
  }
}

TEST(HostileMusic, PiecesWithinTheBoundsKeepEveryNote) {
  MidiFileInfo info;
  std::vector<uint8_t> piece;
  ASSERT_TRUE(ReadMidiFile(MakeChordFile(kMaxNotesAtOnce), info, piece));
  EXPECT_FALSE(info.cut);
  EXPECT_EQ(CountPiece(piece).noteOns, kMaxNotesAtOnce);

  ASSERT_TRUE(ReadMidiFile(MakeChordFile(kMaxNotesAtOnce + 1), info, piece));
  EXPECT_TRUE(info.cut);
  EXPECT_EQ(CountPiece(piece).noteOns, kMaxNotesAtOnce);

  // Notes a quarter apart, a new one as each ends, never come near the bound.
  ASSERT_TRUE(ReadMidiFile(MakeRunningStatusFile(3000, 480), info, piece));
  EXPECT_FALSE(info.cut);
  const int notes = CountPiece(piece).noteOns;
  EXPECT_GT(notes, 300);
  EXPECT_DOUBLE_EQ(info.lengthSeconds, (2 * notes - 1) * 0.5);
}

TEST(HostileMusic, TracksBeyondTheBoundAreLeftOut) {
  MidiFileInfo info;
  std::vector<uint8_t> piece;
  ASSERT_TRUE(ReadMidiFile(MakeManyTracksFile(kMaxMidiTracks), info, piece));
  EXPECT_FALSE(info.cut);
  EXPECT_EQ(CountPiece(piece).noteOns, kMaxMidiTracks);
  ASSERT_TRUE(ReadMidiFile(MakeManyTracksFile(kMaxMidiTracks + 1), info, piece));
  EXPECT_TRUE(info.cut);
  EXPECT_EQ(info.trackCount, kMaxMidiTracks + 1);
  EXPECT_EQ(CountPiece(piece).noteOns, kMaxMidiTracks);
}

// Each file loops as a scene's music for three seconds, under a piece played once, and is
// stopped and removed: nothing hangs, nothing reaches the terminal, the log names the cut once.
TEST(HostileMusic, EveryFileLoopsStopsAndLeavesTheTerminalAlone) {
  ScratchDirectory directory;
  WriteBinaryFile("data/short.mid", MakeMidiFile(0, {{0, 480, 60}}, kTicksPerSecond));
  testing::internal::CaptureStderr();
  {
    SoundSubsystem sound;
    for (const HostileFile& hostile : kHostileFiles) {
      SCOPED_TRACE(hostile.what);
      WriteBinaryFile("data/hostile.mid", hostile.make());
      MusicTrack track("data/hostile.mid");
      MusicSegment segment("data/short.mid");
      track.Play();
      segment.Play();
      EXPECT_GT(Loudness(sound.Performance().Render(FramesOf(0.5))), kSilence);
      sound.Performance().Render(FramesOf(2.5));
      track.Stop();
      sound.Performance().Render(FramesOf(0.1));
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const std::string log = ReadTextFile("log.txt");
  size_t cutLines = 0;
  for (size_t at = log.find("played cut"); at != std::string::npos;
       at = log.find("played cut", at + 1)) {
    ++cutLines;
  }
  EXPECT_EQ(cutLines, 5u);
}

// The synthesiser library's complaints reach the log, each text once however often it repeats.
TEST(HostileMusic, SynthesiserMessagesAreLoggedOnceEach) {
  ScratchDirectory directory;
  SoundSubsystem sound;
  auto synthesiserLines = [] {
    const std::string log = ReadTextFile("log.txt");
    size_t lines = 0;
    for (size_t at = log.find("\nSynthesiser "); at != std::string::npos;
         at = log.find("\nSynthesiser ", at + 1)) {
      ++lines;
    }
    return lines;
  };
  testing::internal::CaptureStderr();
  EXPECT_FALSE(platform::MusicSynth::Create("no-such-soundfont.sf2"));
  const size_t once = synthesiserLines();
  EXPECT_FALSE(platform::MusicSynth::Create("no-such-soundfont.sf2"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_GT(once, 0u);
  EXPECT_EQ(synthesiserLines(), once);
  EXPECT_NE(ReadTextFile("log.txt").find("no-such-soundfont.sf2"), std::string::npos);
}

TEST(HostileMusic, PlayersComeAndGoWhileARenderIsUnderWay) {
  ScratchDirectory directory;
  WriteBinaryFile("data/held.mid", MakeMidiFile(19, {{0, 3840, 48}}, 3840));
  SoundSubsystem sound;
  MusicTrack track("data/held.mid");
  track.Play();
  std::atomic<bool> started{false}, finished{false};
  // A render of several minutes of music takes the rendering thread a good while.
  std::thread render([&] {
    started = true;
    sound.Performance().Render(FramesOf(240.0));
    finished = true;
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  track.Stop();
  track.Play();
  {
    MusicSegment segment("data/held.mid");
    segment.Play();
  }
  track.Unload();
  EXPECT_FALSE(finished) << "a player call waited for the render to finish";
  render.join();
}

}  // namespace
