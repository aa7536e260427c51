#include <memory>

#include "demo/DemoApplication.h"
#include "sound/SoundSubsystem.h"

namespace {

std::unique_ptr<SoundSubsystem> g_Sound;

}  // namespace

void StartSoundSubsystem() {
  g_Sound = std::make_unique<SoundSubsystem>();
}

void RestartSoundSubsystem() {
  // The old subsystem goes first: both would otherwise claim the one process-wide pointer.
  g_Sound.reset();
  g_Sound = std::make_unique<SoundSubsystem>();
}

void StopSoundSubsystem() {
  g_Sound.reset();
}
