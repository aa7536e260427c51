#pragma once

// The demo application's start-up and shutdown of the engine's subsystems (Kernel::
// StartSubsystems and Kernel::StopSubsystems), and the pieces of the frame loop that live in
// their own files.

// Replaces the sound subsystem with a fresh one; every scene starts with new music.
void RestartSoundSubsystem();

// The main window's menu: its check marks.
void SetMenuCheck(int command, bool checked);

// Draws the logo in the top right corner of the overlay (the logo texture is bound).
void DrawLogo();
