#include <memory>

#include "sound/MusicSegment.h"
#include "sound/MusicTrack.h"
#include "sound/SoundSubsystem.h"
#include "sound/SoundTestSupport.h"

namespace {

constexpr uint8_t kPiano = 0;
constexpr uint8_t kChurchOrgan = 19;

// Rendering straight from the synthesiser runs far faster than the sound card would; the test
// run's silent audio device pulls a little on its own as well, which only moves the music on.
class MusicPlayback : public ::testing::Test {
 protected:
  MusicPlayback() {
    // One second: a half-second note, then half a second of rest.
    WriteBinaryFile("data/short.mid", MakeMidiFile(kPiano, {{0, 480, 60}}, kTicksPerSecond));
    // An organ note held for four seconds: it sounds unchanged until released.
    WriteBinaryFile("data/held.mid", MakeMidiFile(kChurchOrgan, {{0, 3840, 48}}, 3840));
  }

  double Listen(double seconds) {
    return Loudness(m_Sound->Performance().Render(FramesOf(seconds)));
  }

  ScratchDirectory m_Directory;
  std::unique_ptr<SoundSubsystem> m_Sound = std::make_unique<SoundSubsystem>();
};

TEST_F(MusicPlayback, TrackSoundsAndRepeatsWithoutEnd) {
  MusicTrack track("data/short.mid");
  track.Play();
  // Every second-long window holds one whole pass of the piece, wherever the passes begin.
  for (int second = 0; second < 5; ++second) {
    SCOPED_TRACE(second);
    EXPECT_GT(Listen(1.0), kSilence);
  }
}

TEST_F(MusicPlayback, SegmentSoundsOnceAndEndsByItself) {
  MusicSegment segment("data/short.mid");
  segment.Play();
  EXPECT_GT(Listen(1.0), kSilence);
  Listen(1.0);
  EXPECT_LT(Listen(1.0), kSilence);

  segment.Play();
  EXPECT_GT(Listen(1.0), kSilence);
}

TEST_F(MusicPlayback, StopSilencesTrackAndSegmentAtOnce) {
  MusicTrack track("data/held.mid");
  MusicSegment segment("data/held.mid");
  track.Play();
  segment.Play();
  ASSERT_GT(Listen(0.5), kSilence);
  track.Stop();
  segment.Stop();
  // A second for the reverberation of the cut notes to die away; the organ would go on.
  Listen(1.0);
  EXPECT_LT(Listen(0.5), kSilence);
}

TEST_F(MusicPlayback, SegmentOverATrackLeavesTheTrackPlaying) {
  // The same key as the held organ note, released after a quarter of a second: on shared
  // channels its release would end the organ note too.
  WriteBinaryFile("data/same_key.mid", MakeMidiFile(kPiano, {{0, 240, 48}}, kTicksPerSecond));
  MusicTrack track("data/held.mid");
  MusicSegment segment("data/same_key.mid");
  track.Play();
  segment.Play();
  Listen(0.3);
  segment.Stop();
  Listen(0.5);
  const double trackAfterSegment = Listen(0.5);

  track.Stop();
  MusicTrack alone("data/held.mid");
  alone.Play();
  Listen(0.8);
  // The organ holds one steady note, so the track alone sounds just as loud.
  EXPECT_NEAR(trackAfterSegment, Listen(0.5), 0.2 * trackAfterSegment);
}

TEST_F(MusicPlayback, UnloadStopsTheTrackAndLeavesNothingToPlayOrStop) {
  MusicTrack track("data/held.mid");
  track.Play();
  ASSERT_GT(Listen(0.5), kSilence);
  track.Unload();
  Listen(1.0);
  EXPECT_LT(Listen(0.5), kSilence);

  track.Play();
  track.Stop();
  track.Unload();
  track.Play();
  EXPECT_LT(Listen(0.5), kSilence);

  track.Load("data/short.mid");
  track.Play();
  EXPECT_GT(Listen(0.5), kSilence);
}

}  // namespace
