/*
 * Turns simulation menu commands and function keys into calls on the scene host, the statistics
 * panel and the video recorder. Keys are polled and sent as the same command numbers the menu
 * uses, so both routes end in the same handlers. After each simulation command the check marks are
 * set again from the current state, not from what was clicked. The scene host must exist before a
 * command is handled or the marks are shown.
 */
#include "demo/SimulationMenu.h"

#include <algorithm>
#include <thread>

#include "demo/DebugViewMenu.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/SceneHost.h"
#include "demo/StatisticsPanel.h"
#include "demo/VideoCapture.h"
#include "demo/toolkit/SceneToolkit.h"

namespace {

struct SimulationKey {
  platform::Key key;
  int command;
  // Set while the key is held after its command was sent, so that holding it over many frames
  // sends the command once.
  bool latched;
};

SimulationKey g_Keys[] = {{platform::Key::F5, simulation_command::kPause, false},
                          {platform::Key::F6, simulation_command::kSingleStep, false},
                          {platform::Key::F7, simulation_command::kRestartScene, false},
                          {platform::Key::F8, debug_view_command::kContacts, false},
                          {platform::Key::F9, debug_view_command::kBounds, false},
                          {platform::Key::F10, debug_view_command::kIslands, false},
                          {platform::Key::F11, debug_view_command::kSleep, false},
                          {platform::Key::F12, debug_view_command::kJoints, false},
                          {platform::Key::F4, simulation_command::kStatistics, false},
                          {platform::Key::F3, simulation_command::kRecordVideo, false}};

void OnKeyCommand(int command) {
  if (IsDebugViewCommand(command)) {
    OnDebugViewCommand(command);
  } else {
    OnSimulationCommand(command);
  }
}

// The machine's cores, as the All Cores choice takes them.
int AllCores() {
  // The standard library may report 0 when the core count is unknown; the floor of 1 keeps the
  // result usable as a thread count.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

bool IsSimulationCommand(int command) {
  return command == simulation_command::kPause || command == simulation_command::kSingleStep ||
         command == simulation_command::kRestartScene ||
         command == simulation_command::kStatistics ||
         command == simulation_command::kRecordVideo || command == simulation_command::kOneThread ||
         command == simulation_command::kTwoThreads || command == simulation_command::kAllCores;
}

void OnSimulationCommand(int command) {
  switch (command) {
    case simulation_command::kPause:
      g_SceneHost->Simulation().SetPaused(!g_SceneHost->Simulation().IsPaused());
      break;
    case simulation_command::kSingleStep:
      g_SceneHost->Simulation().RequestSingleStep();
      break;
    case simulation_command::kRestartScene:
      // The switch behind this leaves the simulation control alone, so a paused scene restarts
      // paused and keeps its thread count.
      g_SceneHost->RestartScene();
      break;
    case simulation_command::kStatistics:
      ShowStatisticsPanel(!IsStatisticsPanelShown());
      break;
    case simulation_command::kRecordVideo:
      ToggleVideoRecording();
      break;
    case simulation_command::kOneThread:
      // Goes through the host and not straight to the simulation control, so that the world
      // already running changes too, not just later ones.
      g_SceneHost->SetWorkerThreads(1);
      break;
    case simulation_command::kTwoThreads:
      g_SceneHost->SetWorkerThreads(2);
      break;
    case simulation_command::kAllCores:
      g_SceneHost->SetWorkerThreads(AllCores());
      break;
    default:
      // A command from elsewhere changes nothing, so the marks need no refresh.
      return;
  }
  ShowSimulationChecks();
}

void HandleSimulationKeys() {
  for (SimulationKey& key : g_Keys) {
    if (IsKeyHeldActive(key.key)) {
      if (!key.latched) OnKeyCommand(key.command);
      key.latched = true;
    } else if (IsKeyReleasedActive(key.key)) {
      // If neither test holds, the latch stays as it was; only a reported release arms the key
      // again.
      key.latched = false;
    }
  }
}

void ShowSimulationChecks() {
  SetMenuCheck(simulation_command::kPause, g_SceneHost->Simulation().IsPaused());
  SetMenuCheck(simulation_command::kStatistics, IsStatisticsPanelShown());
  SetMenuCheck(simulation_command::kRecordVideo, IsRecordingVideo());
  const int threads = g_SceneHost->Simulation().GetWorkerThreads();
  SetMenuCheck(simulation_command::kOneThread, threads == 1);
  // Where the machine has two cores, a count of 2 marks All Cores and not 2 Threads. With eight
  // cores, 2 marks 2 Threads and 8 marks All Cores.
  SetMenuCheck(simulation_command::kTwoThreads, threads == 2 && AllCores() != 2);
  SetMenuCheck(simulation_command::kAllCores, threads == AllCores());
}
