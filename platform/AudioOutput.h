#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/MusicSynth.h"

namespace platform {

// The sound card: SDL's audio thread pulls the synthesiser's output. On a machine without a usable
// sound device it falls back to SDL's silent "dummy" driver, so music still runs its course
// unheard. Must be closed before its synthesiser is destroyed.
class AudioOutput {
 public:
  // Null when not even the silent driver can be opened.
  static std::unique_ptr<AudioOutput> Open(MusicSynth& synth);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Why the sound device could not be used and the silent driver took its place; empty when the
  // device opened normally.
  const std::string& FallbackReason() const { return m_FallbackReason; }

 private:
  AudioOutput(uint32_t device, std::string fallbackReason);

  static uint32_t OpenDevice(MusicSynth& synth);
  static void Pull(void* synth, uint8_t* stream, int bytes);

  uint32_t m_Device;
  std::string m_FallbackReason;
};

}  // namespace platform
