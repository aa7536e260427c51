#pragma once

// Start-up and shutdown of the subsystems the demo runs on. Kernel::StartSubsystems and
// Kernel::StopSubsystems create and delete them in their fixed order; the sound subsystem is
// owned here because every scene switch replaces it.

void StartSoundSubsystem();
// Replaces the sound subsystem with a fresh one; every scene starts with new music.
void RestartSoundSubsystem();
void StopSoundSubsystem();
