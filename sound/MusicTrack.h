#pragma once

#include <memory>

#include "platform/MusicPlayer.h"

// A scene's background music: one MIDI file that repeats without end once played. Uses the
// current SoundSubsystem for every call, so it must not outlive it.
class MusicTrack {
 public:
  // Raises the fatal error "File Not Found : <name>" when the file is missing or damaged.
  explicit MusicTrack(const char* name);

  void Load(const char* name);
  // Each of these does nothing while no file is loaded.
  void Play();
  void Stop();
  void Unload();

 private:
  std::unique_ptr<platform::MusicPlayer> m_Segment;
};
