#include <gtest/gtest.h>

#include "platform/SynthVoices.h"

namespace {

using platform::VoicesAfterRender;

constexpr int kFull = 256;
constexpr double kAudio = 0.01;  // seconds of audio a render makes

struct RenderCase {
  const char* what;
  int voices;
  double renderSeconds;
  int expected;
};

const RenderCase kCases[] = {
    {"a render slower than its audio halves the voices", 256, 0.02, 128},
    {"just past three quarters of the audio's time still halves", 64, 0.0076, 32},
    {"the voices never fall below the floor", 8, 0.05, 8},
    {"halving stops at the floor from an odd count", 9, 0.05, 8},
    {"a render between a quarter and three quarters keeps the voices", 40, 0.005, 40},
    {"a quick render gives voices back", 40, 0.001, 56},
    {"giving back stops at the full count", 250, 0.001, 256},
    {"a full synthesiser with quick renders stays full", 256, 0.0, 256},
};

TEST(SynthVoicesTest, VoicesFollowHowLongARenderTook) {
  for (const RenderCase& c : kCases) {
    EXPECT_EQ(VoicesAfterRender(c.voices, kFull, c.renderSeconds, kAudio), c.expected) << c.what;
  }
}

// A piece that the machine cannot render in time: whatever each voice costs, the voices fall
// until a render keeps up, and rise again once the piece no longer asks for them.
TEST(SynthVoicesTest, AnOverloadedRenderKeepsUpByDroppingVoicesAndRecoversAfterwards) {
  const double secondsPerVoice = kAudio / 20.0;  // more than 15 voices take longer than the audio
  int voices = kFull;
  for (int render = 0; render < 10; ++render) {
    voices = VoicesAfterRender(voices, kFull, voices * secondsPerVoice, kAudio);
  }
  EXPECT_LE(voices * secondsPerVoice, 0.75 * kAudio);
  EXPECT_GE(voices, platform::kMinVoices);
  for (int render = 0; render < 20; ++render) voices = VoicesAfterRender(voices, kFull, 0.0, kAudio);
  EXPECT_EQ(voices, kFull);
}

}  // namespace
