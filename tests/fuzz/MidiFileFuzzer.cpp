// Any bytes as a music file: the check every file passes before the synthesiser is given it, then
// the piece played through the synthesiser as a scene's looping music, a little longer than the
// shortest piece lasts (so a loop starts over), stopped and removed. The renders have a time
// budget: music that the synthesiser cannot render as fast as it plays is a freeze in the making,
// and a finding.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/MusicPlayer.h"
#include "platform/MusicSynth.h"
#include "sound/MidiFile.h"

namespace {

constexpr int kFramesPerRender = 1024;
constexpr double kPlayedSeconds = kMinPieceSeconds + 0.1;
// Twice the time the music lasts, for a machine busy with other work.
constexpr double kBudgetSeconds = 2 * kPlayedSeconds;

platform::MusicSynth& Synth() {
  static const std::unique_ptr<platform::MusicSynth> synth =
      platform::MusicSynth::Create(platform::kGeneralMidiSoundFont);
  if (!synth) std::abort();
  return *synth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  MidiFileInfo info;
  std::vector<std::uint8_t> piece;
  if (!ReadMidiFile(bytes, info, piece)) return 0;
  if (!std::isfinite(info.lengthSeconds)) std::abort();

  platform::MusicSynth& synth = Synth();
  std::unique_ptr<platform::MusicPlayer> player = platform::MusicPlayer::Create(synth, piece);
  if (!player) std::abort();
  std::vector<float> block(2 * kFramesPerRender);
  const auto start = std::chrono::steady_clock::now();
  player->Play(true);
  const int renders =
      static_cast<int>(kPlayedSeconds * platform::MusicSynth::kSampleRate) / kFramesPerRender;
  for (int i = 0; i < renders; ++i) synth.Render(block.data(), kFramesPerRender);
  player->Stop();
  player.reset();
  synth.Render(block.data(), kFramesPerRender);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  if (spent.count() > kBudgetSeconds) {
    std::fprintf(stderr, "%.2f s of music took %.2f s to render\n", kPlayedSeconds, spent.count());
    std::abort();
  }
  return 0;
}
