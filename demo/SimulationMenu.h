#pragma once

// The "Simulation" popup of our own, after the menu's original popups: pause, single step and
// restart of the running scene, the statistics panel and video recording. Its identifiers lie
// outside the original menu's range, and its commands leave the original items' check marks alone.
namespace simulation_command {
constexpr int kPause = 41001;
constexpr int kSingleStep = 41002;
constexpr int kRestartScene = 41003;
constexpr int kStatistics = 41010;
constexpr int kRecordVideo = 41011;
constexpr int kOneThread = 41012;
constexpr int kTwoThreads = 41013;
constexpr int kAllCores = 41014;
}  // namespace simulation_command

// True for the identifiers of the popup.
bool IsSimulationCommand(int command);
// Pause toggles (with its check mark); Single Step pauses and lets one step through; Restart
// Scene shuts the scene down and initialises it again as a switch to it does, its layout kept;
// Statistics shows or hides the statistics panel; Record Video starts or stops a recording;
// 1 Thread, 2 Threads and All Cores set the threads of the scenes' physics steps (with a check
// mark on the one chosen).
void OnSimulationCommand(int command);
// F5, F6 and F7 give the three commands above, F4 the statistics panel, F3 the recording, and
// F8 to F12 switch
// the debug views, once per press, while the main window is active.
void HandleSimulationKeys();
// Puts the Pause, Statistics and Record Video and thread check marks where they stand.
void ShowSimulationChecks();
