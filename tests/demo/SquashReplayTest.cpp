// Squash played from its frames' input: the walker walks on the frame's keys and looks with the
// mouse while the frame holds the pointer, so a recorded walk replays to the same end.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "demo/HeadlessRun.h"
#include "demo/InputRecording.h"
#include "demo/SessionInput.h"
#include "demo/builders/WorldHash.h"
#include "support/ScratchRunDirectory.h"

namespace {

constexpr int kFrames = 240;
constexpr int kTurnFrom = 120;
constexpr int kSquashScene = 7;

// The frames the running session plays, one a frame.
std::vector<FrameInput> g_Frames;

void ConfigureSquash(int n) {
  FindScriptedScene("squash")->script->configure(n);
}

void PlayFrames(int frame, FrameInput& input) {
  input = g_Frames[frame];
}

const SceneScript kPlayFrames{"", kFrames, ConfigureSquash, PlayFrames, nullptr, nullptr, nullptr};

// A user's walk: Space held all along, so shapes fly from wherever the walker stands; W held
// when walking; from kTurnFrom on the mouse moves left, which turns the view only while the
// pointer is held.
std::vector<FrameInput> Walk(bool walking, bool pointerHeld) {
  std::vector<FrameInput> frames(kFrames);
  for (int f = 0; f < kFrames; ++f) {
    frames[f].clockMs = HeadlessRun::ClockOfFrame(f);
    frames[f].Hold(platform::Key::Space);
    frames[f].Hold(platform::Key::W, walking);
    if (f < kTurnFrom) continue;
    frames[f].deltaX = -8;
    frames[f].pointerHeld = pointerHeld;
  }
  return frames;
}

class SquashReplayTest : public testing::Test {
 protected:
  // Plays the frames in Squash and gives the world's hash at the end; with a recorder, each frame
  // as the host had it is recorded.
  static std::uint64_t Play(const std::vector<FrameInput>& frames,
                            InputRecorder* recorder = nullptr) {
    g_Frames = frames;
    SceneRow row = *FindScriptedScene("squash");
    row.script = &kPlayFrames;
    HeadlessRun run(row, 0, 0);
    for (std::size_t f = 0; f < frames.size(); ++f) {
      run.RunFrame();
      if (recorder) recorder->Add(run.Host().Input());
    }
    return HashWorldState(run.World());
  }

  ScratchRunDirectory m_RunDirectory{"pellix-squash-replay", {"data", "maps", "textures"}};
};

TEST_F(SquashReplayTest, ARecordedWalkReplaysFromItsFileToTheSameWorld) {
  InputRecorder recorder;
  ASSERT_TRUE(recorder.Open("walk.rec", kSquashScene, 0));
  const std::uint64_t recorded = Play(Walk(true, true), &recorder);
  ASSERT_TRUE(recorder.Finish());

  InputRecording replay;
  std::string error;
  ASSERT_TRUE(LoadReplay("walk.rec", replay, error)) << error;
  EXPECT_EQ(replay.startScene, kSquashScene);
  ASSERT_EQ(replay.frames.size(), static_cast<std::size_t>(kFrames));
  EXPECT_TRUE(replay.frames[kTurnFrom].pointerHeld);
  EXPECT_EQ(FormatWorldHash(Play(replay.frames)), FormatWorldHash(recorded));
  EXPECT_NE(FormatWorldHash(Play(Walk(false, false))), FormatWorldHash(recorded))
      << "standing still throws from elsewhere";
}

// Where the walker stands and looks decides where the shapes fly: each of the frame's keys and
// its pointer hold changes where the session ends.
TEST_F(SquashReplayTest, TheFramesKeysAndPointerHoldMoveAndTurnTheWalker) {
  const std::uint64_t still = Play(Walk(false, false));
  const std::uint64_t walked = Play(Walk(true, false));
  const std::uint64_t turned = Play(Walk(true, true));
  EXPECT_NE(walked, still) << "W walks";
  EXPECT_NE(turned, walked) << "the held pointer turns the view";
  EXPECT_EQ(Play(Walk(false, false)), still) << "the same frames end alike";
}

}  // namespace
