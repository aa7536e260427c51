/*
 * Plays a piece of music once; the constructor insists on a loaded segment, so Play and Stop use
 * it unchecked.
 */
#include "sound/MusicSegment.h"

#include "kernel/Kernel.h"
#include "sound/SoundSubsystem.h"

MusicSegment::MusicSegment(const char* name) : m_Segment(g_SoundSubsystem->LoadMusic(name)) {
  if (!m_Segment) Kernel::Fatal("could not find sound file : %s", name);
}

MusicSegment::~MusicSegment() = default;

void MusicSegment::Play() {
  m_Segment->Play(false);
}

void MusicSegment::Stop() {
  m_Segment->Stop();
}
