#include "platform/MusicSynth.h"

#include "platform/MusicSynthEngine.h"

namespace platform {

namespace {

// Sixteen blocks of sixteen: far more players than the program ever keeps at once.
constexpr int kMidiChannels = 256;
constexpr int kDrumChannelInBlock = 9;
constexpr int kDrumBank = 128;
constexpr int kResetAllControllers = 121;
// FluidSynth's default gain of 0.2 leaves General MIDI pieces faint; at 0.8 the fullest of our
// pieces peaks near half of full scale.
constexpr double kGain = 0.8;

}  // namespace

std::unique_ptr<MusicSynth> MusicSynth::Create(const std::string& soundFontPath) {
  auto engine = std::make_unique<Engine>();
  engine->settings = new_fluid_settings();
  if (engine->settings == nullptr) return nullptr;
  fluid_settings_setnum(engine->settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setint(engine->settings, "synth.midi-channels", kMidiChannels);
  fluid_settings_setnum(engine->settings, "synth.gain", kGain);
  // Players share the synthesiser; one reaching its end must not reset the others' channels.
  fluid_settings_setint(engine->settings, "player.reset-synth", 0);
  engine->synth = new_fluid_synth(engine->settings);
  if (engine->synth == nullptr) return nullptr;
  engine->soundFontId = fluid_synth_sfload(engine->synth, soundFontPath.c_str(), 1);
  if (engine->soundFontId == FLUID_FAILED) return nullptr;
  return std::unique_ptr<MusicSynth>(new MusicSynth(std::move(engine)));
}

MusicSynth::MusicSynth(std::unique_ptr<Engine> engine)
    : m_Engine(std::move(engine)), m_BlockInUse(kMidiChannels / kChannelsPerBlock, false) {}

MusicSynth::~MusicSynth() = default;

void MusicSynth::Render(float* interleavedStereo, int frames) {
  std::lock_guard<std::mutex> guard(m_Lock);
  fluid_synth_write_float(m_Engine->synth, frames, interleavedStereo, 0, 2, interleavedStereo, 1,
                          2);
}

std::vector<float> MusicSynth::Render(int frames) {
  std::vector<float> samples(static_cast<size_t>(frames) * 2);
  Render(samples.data(), frames);
  return samples;
}

int MusicSynth::AcquireChannelBlock() {
  for (size_t block = 0; block < m_BlockInUse.size(); ++block) {
    if (m_BlockInUse[block]) continue;
    m_BlockInUse[block] = true;
    const int first = static_cast<int>(block) * kChannelsPerBlock;
    ResetChannelBlock(first);
    return first;
  }
  return -1;
}

void MusicSynth::ReleaseChannelBlock(int firstChannel) {
  ResetChannelBlock(firstChannel);
  m_BlockInUse[firstChannel / kChannelsPerBlock] = false;
}

void MusicSynth::ResetChannelBlock(int firstChannel) {
  fluid_synth_t* synth = m_Engine->synth;
  for (int channel = firstChannel; channel < firstChannel + kChannelsPerBlock; ++channel) {
    // Only the synthesiser's tenth channel is a drum kit by default; each block gets its own.
    const bool drums = channel - firstChannel == kDrumChannelInBlock;
    fluid_synth_all_sounds_off(synth, channel);
    fluid_synth_cc(synth, channel, kResetAllControllers, 0);
    fluid_synth_set_channel_type(synth, channel, drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
    fluid_synth_program_select(synth, channel, m_Engine->soundFontId, drums ? kDrumBank : 0, 0);
  }
}

}  // namespace platform
