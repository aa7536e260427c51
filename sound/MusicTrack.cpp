/*
 * Loads, repeats and drops background music through the current SoundSubsystem; loading does not
 * start it.
 */
#include "sound/MusicTrack.h"

#include "kernel/Kernel.h"
#include "sound/SoundSubsystem.h"

MusicTrack::MusicTrack(const char* name) {
  Load(name);
}

void MusicTrack::Load(const char* name) {
  std::unique_ptr<platform::MusicPlayer> segment = g_SoundSubsystem->LoadMusic(name);
  if (!segment) Kernel::Fatal("File Not Found : %s", name);
  // The old music is replaced only once the new file has loaded.
  m_Segment = std::move(segment);
}

void MusicTrack::Play() {
  if (m_Segment) m_Segment->Play(true);
}

void MusicTrack::Stop() {
  if (m_Segment) m_Segment->Stop();
}

void MusicTrack::Unload() {
  m_Segment.reset();
}
