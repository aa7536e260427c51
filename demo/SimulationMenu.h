#pragma once

// The "Simulation" popup of our own, after the menu's original popups: pause, single step and
// restart of the running scene. Its identifiers lie outside the original menu's range, and its
// commands leave the original items' check marks alone.
namespace simulation_command {
constexpr int kPause = 41001;
constexpr int kSingleStep = 41002;
constexpr int kRestartScene = 41003;
constexpr int kStatistics = 41010;
}  // namespace simulation_command

// True for the identifiers of the popup.
bool IsSimulationCommand(int command);
// Pause toggles (with its check mark); Single Step pauses and lets one step through; Restart
// Scene shuts the scene down and initialises it again as a switch to it does, its layout kept;
// Statistics shows or hides the statistics panel.
void OnSimulationCommand(int command);
// F5, F6 and F7 give the three commands above, F4 the statistics panel, and F8 to F12 switch
// the debug views, once per press, while the main window is active.
void HandleSimulationKeys();
// Puts the Pause and Statistics check marks where they stand.
void ShowSimulationChecks();
