#include "platform/AudioOutput.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

namespace platform {

namespace {

constexpr Uint16 kFramesPerCallback = 1024;
constexpr int kStereo = 2;

// ALSA's library reports every step of a failed device search on standard error (sixteen lines
// per start on a machine without a sound card). SDL loads the same library, so this handler
// quiets it for SDL too; what SDL concludes is logged as the fallback reason.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(MusicSynth& synth) {
  snd_lib_error_set_handler(&IgnoreAlsaError);
  uint32_t device = OpenDevice(synth);
  std::string fallbackReason;
  if (device == 0) {
    fallbackReason = SDL_GetError();
    if (fallbackReason.empty()) fallbackReason = "no audio device";
    // The hint outranks SDL_AUDIODRIVER from the environment for this one start, then makes way
    // again so that the next start tries the real device first.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    device = OpenDevice(synth);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (device == 0) return nullptr;
  }
  return std::unique_ptr<AudioOutput>(new AudioOutput(device, std::move(fallbackReason)));
}

AudioOutput::AudioOutput(uint32_t device, std::string fallbackReason)
    : m_Device(device), m_FallbackReason(std::move(fallbackReason)) {}

AudioOutput::~AudioOutput() {
  SDL_CloseAudioDevice(m_Device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint32_t AudioOutput::OpenDevice(MusicSynth& synth) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = MusicSynth::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kStereo;
  wanted.samples = kFramesPerCallback;
  wanted.callback = &AudioOutput::Pull;
  wanted.userdata = &synth;
  // No changes allowed: SDL converts to whatever the device really takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

void AudioOutput::Pull(void* synth, uint8_t* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * kStereo);
  static_cast<MusicSynth*>(synth)->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
