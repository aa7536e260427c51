/*
 * Checks the generated pieces twice: first by parsing their bytes for length, track count and
 * cuts, then by playing them through the sound subsystem and measuring loudness. The second test
 * works on copies in a scratch directory.
 */
#include <cstdlib>

#include "sound/MidiFile.h"
#include "sound/MusicSegment.h"
#include "sound/SoundSubsystem.h"
#include "sound/SoundTestSupport.h"
#include "support/BuildPaths.h"

namespace {

const char* const kScenePieces[] = {"data/mozart_50.mid", "data/never_on_sunday.mid",
                                    "data/meditation.mid", "data/moonl.mid", "data/mozart.mid"};

std::vector<uint8_t> ReadGenerated(const char* name) {
  // A file that cannot be opened comes back as an empty vector, not as an error here.
  const std::string text = ReadTextFile(GeneratedRunDirectory() / name);
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(GeneratedMusic, EveryScenePieceIsAWellFormedFileOfAMinuteOrMore) {
  for (const char* name : kScenePieces) {
    SCOPED_TRACE(name);
    MidiFileInfo info;
    ASSERT_TRUE(ReadMidiFileInfo(ReadGenerated(name), info));
    EXPECT_GE(info.lengthSeconds, 60.0);
    // A tempo track, then melody, harmony and bass at least.
    EXPECT_GE(info.trackCount, 4);
    // The bounds on what a file may ask of the synthesiser leave the program's own music whole.
    std::vector<uint8_t> playable;
    ASSERT_TRUE(ReadMidiFile(ReadGenerated(name), info, playable));
    EXPECT_FALSE(info.cut);
  }
}

TEST(GeneratedMusic, EveryScenePieceSoundsFromItsFirstBar) {
  ScratchDirectory directory;
  // The scratch directory is current by now, so the copies sit under the same relative names that
  // MusicSegment is given below.
  for (const char* name : kScenePieces) WriteBinaryFile(name, ReadGenerated(name));
  SoundSubsystem sound;
  for (const char* name : kScenePieces) {
    SCOPED_TRACE(name);
    MusicSegment piece(name);
    piece.Play();
    // Stopping each piece afterwards keeps it from playing on into the next one's measurement.
    EXPECT_GT(Loudness(sound.Performance().Render(FramesOf(2.0))), 10 * kSilence);
    piece.Stop();
  }
}

}  // namespace
