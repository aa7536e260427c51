#pragma once

#include <memory>

#include "platform/MusicPlayer.h"

// A MIDI file played once, over whatever else is playing, ending by itself. Uses the current
// SoundSubsystem for every call, so it must not outlive it.
class MusicSegment {
 public:
  // Raises the fatal error "could not find sound file : <name>" when the file is missing or
  // damaged.
  explicit MusicSegment(const char* name);
  virtual ~MusicSegment();

  virtual void Play();
  void Stop();

 private:
  std::unique_ptr<platform::MusicPlayer> m_Segment;
};
