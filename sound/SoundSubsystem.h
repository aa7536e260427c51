#pragma once

#include <memory>

#include "platform/AudioOutput.h"
#include "platform/MusicPlayer.h"
#include "platform/MusicSynth.h"
#include "sound/MusicLoader.h"

// Background music: one General MIDI synthesiser (the performance) heard through the sound card,
// and the loader that finds the scenes' MIDI files. Re-created at every scene switch, so each
// scene starts with fresh music; every MusicTrack and MusicSegment must be gone before it is.
class SoundSubsystem {
 public:
  // Raises a fatal error when the synthesiser or the audio output cannot be started. Without a
  // sound card the music plays on a silent device, which is logged but not fatal.
  SoundSubsystem();
  SoundSubsystem(const SoundSubsystem&) = delete;
  SoundSubsystem& operator=(const SoundSubsystem&) = delete;
  virtual ~SoundSubsystem();

  // A player for the named file, or null when the file is missing or damaged.
  std::unique_ptr<platform::MusicPlayer> LoadMusic(const char* name);

  platform::MusicSynth& Performance() { return *m_Performance; }
  const MusicLoader& Loader() const { return *m_Loader; }

 private:
  [[noreturn]] void Fail(const char* message);

  std::unique_ptr<platform::MusicSynth> m_Performance;
  std::unique_ptr<platform::AudioOutput> m_Output;
  std::unique_ptr<MusicLoader> m_Loader;
};

// The sound subsystem while it exists.
extern SoundSubsystem* g_SoundSubsystem;
