/*
 * Mixes the pieces of several players through one FluidSynth synthesiser and hands out the channel
 * blocks that keep them apart. Requests queue up under one lock; each render, holding another,
 * first carries them out in the order posted, then writes the samples and adjusts the voice limit
 * to the time that took. The render lock is taken before the request lock, never the other way
 * round. Library messages go separately to one sink for the whole process.
 */
#include "platform/MusicSynth.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "platform/MusicSynthEngine.h"
#include "platform/SynthVoices.h"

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
// A library that keeps failing the same way repeats itself; a hostile one varies its texts.
constexpr std::size_t kMaxDistinctMessages = 32;

std::mutex g_MessageLock;
MusicSynth::MessageSink g_MessageSink = nullptr;

void ForwardMessage(int level, const char* message, void*) {
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> guard(g_MessageLock);
  // Texts that arrive while no sink is set are not remembered, so they can still be reported
  // later. After 32 distinct texts nothing more is passed on.
  if (g_MessageSink == nullptr || seen.size() >= kMaxDistinctMessages) return;
  const std::string text = std::string(level == FLUID_WARN ? "warning: " : "error: ") + message;
  if (seen.insert(text).second) g_MessageSink(text.c_str());
}

void IgnoreMessage(int, const char*, void*) {}

void RouteLibraryMessages() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) {
    fluid_set_log_function(level, &ForwardMessage, nullptr);
  }
  for (int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, &IgnoreMessage, nullptr);
}

}  // namespace

void MusicSynth::SetMessageSink(MessageSink sink) {
  std::lock_guard<std::mutex> guard(g_MessageLock);
  g_MessageSink = sink;
}

std::unique_ptr<MusicSynth> MusicSynth::Create(const std::string& soundFontPath) {
  // Routed before anything is made, so that failures during creation reach the sink too. On each
  // early return the engine's destructor frees what exists so far.
  RouteLibraryMessages();
  auto engine = std::make_unique<Engine>();
  engine->settings = new_fluid_settings();
  if (engine->settings == nullptr) return nullptr;
  fluid_settings_setnum(engine->settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setint(engine->settings, "synth.midi-channels", kMidiChannels);
  fluid_settings_setint(engine->settings, "synth.polyphony", kFullPolyphony);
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

MusicSynth::~MusicSynth() {
  // Every player is gone by now: its removal is the last request it posted.
  std::lock_guard<std::mutex> guard(m_RenderLock);
  // Halts the players still queued for removal while the synthesiser they play into exists.
  CarryOutRequests();
}

void MusicSynth::Render(float* interleavedStereo, int frames) {
  std::lock_guard<std::mutex> guard(m_RenderLock);
  CarryOutRequests();
  // The clock starts after the requests, so only synthesis counts against the voice limit.
  const auto start = std::chrono::steady_clock::now();
  // Both channels share one buffer: left starts at 0 and right at 1, each in steps of 2, so frame
  // 3 fills samples 6 and 7.
  fluid_synth_write_float(m_Engine->synth, frames, interleavedStereo, 0, 2, interleavedStereo, 1,
                          2);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  KeepUp(spent.count(), frames);
}

std::vector<float> MusicSynth::Render(int frames) {
  std::vector<float> samples(static_cast<size_t>(frames) * 2);
  Render(samples.data(), frames);
  return samples;
}

// The queued pointer shares ownership, so a player's state outlives the player until its removal
// is carried out.
void MusicSynth::Post(std::shared_ptr<PlayerState> player, Request request) {
  std::lock_guard<std::mutex> guard(m_RequestLock);
  m_Requests.emplace_back(std::move(player), request);
}

int MusicSynth::AcquireChannelBlock() {
  std::lock_guard<std::mutex> guard(m_RequestLock);
  const auto free = std::find(m_BlockInUse.begin(), m_BlockInUse.end(), false);
  if (free == m_BlockInUse.end()) return -1;
  *free = true;
  // With the first two blocks taken, index 2 gives channel 32.
  return static_cast<int>(free - m_BlockInUse.begin()) * kChannelsPerBlock;
}

void MusicSynth::CarryOutRequests() {
  std::vector<std::pair<std::shared_ptr<PlayerState>, Request>> requests;
  {
    std::lock_guard<std::mutex> guard(m_RequestLock);
    // Swapping keeps the lock brief, so posting need not wait for the work below. It must be
    // released before the loop, because a removal locks the same non-recursive mutex again.
    requests.swap(m_Requests);
  }
  for (auto& [player, request] : requests) {
    // Each request begins with silence and a reset block, which is all that Stop needs.
    player->Halt();
    ResetChannelBlock(player->firstChannel);
    if (request == Request::PlayLooping || request == Request::PlayOnce) {
      player->Start(request == Request::PlayLooping);
    } else if (request == Request::Remove) {
      std::lock_guard<std::mutex> guard(m_RequestLock);
      // Freed only after the halt and reset, so the next owner gets a quiet block.
      m_BlockInUse[player->firstChannel / kChannelsPerBlock] = false;
    }
  }
}

void MusicSynth::KeepUp(double renderSeconds, int frames) {
  // The time budget is the length of the audio made: 441 frames allow 0.01 seconds.
  const double audioSeconds = static_cast<double>(frames) / kSampleRate;
  const int polyphony = VoicesAfterRender(m_Polyphony, kFullPolyphony, renderSeconds, audioSeconds);
  if (polyphony == m_Polyphony) return;
  m_Polyphony = polyphony;
  fluid_synth_set_polyphony(m_Engine->synth, polyphony);
}

void MusicSynth::ResetChannelBlock(int firstChannel) {
  fluid_synth_t* synth = m_Engine->synth;
  for (int channel = firstChannel; channel < firstChannel + kChannelsPerBlock; ++channel) {
    // Only the synthesiser's tenth channel is a drum kit by default; each block gets its own.
    const bool drums = channel - firstChannel == kDrumChannelInBlock;
    fluid_synth_all_sounds_off(synth, channel);
    fluid_synth_cc(synth, channel, kResetAllControllers, 0);
    fluid_synth_set_channel_type(synth, channel, drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
    // The controller reset leaves the instrument alone, so it is selected again here. In the block
    // starting at 16, channel 25 gets the drum bank and the others bank 0.
    fluid_synth_program_select(synth, channel, m_Engine->soundFontId, drums ? kDrumBank : 0, 0);
  }
}

}  // namespace platform
