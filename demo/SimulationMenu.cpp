/*
 * Carries out the Simulation popup's commands, whether they come from the menu or from the
 * function keys. Keys are polled, turned into the same command identifiers the menu uses, and
 * passed to the debug views or to OnSimulationCommand, which ends by refreshing the check marks.
 */
#include "demo/SimulationMenu.h"

#include "demo/DebugViewMenu.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/StatisticsPanel.h"
#include "demo/builders/SimulationControl.h"
#include "demo/scenes/SceneToolkit.h"

namespace {

struct SimulationKey {
  platform::Key key;
  int command;
  // True from the moment the press was acted on until the release is seen, so a held key gives its
  // command once.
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
                          {platform::Key::F4, simulation_command::kStatistics, false}};

void OnKeyCommand(int command) {
  if (IsDebugViewCommand(command)) {
    OnDebugViewCommand(command);
  } else {
    OnSimulationCommand(command);
  }
}

}  // namespace

bool IsSimulationCommand(int command) {
  return command == simulation_command::kPause || command == simulation_command::kSingleStep ||
         command == simulation_command::kRestartScene || command == simulation_command::kStatistics;
}

void OnSimulationCommand(int command) {
  switch (command) {
    case simulation_command::kPause:
      g_SimulationControl.SetPaused(!g_SimulationControl.IsPaused());
      break;
    case simulation_command::kSingleStep:
      g_SimulationControl.RequestSingleStep();
      break;
    case simulation_command::kRestartScene:
      // Switching to the current scene shuts it down and starts it again. The layout variable is
      // not touched, so the same layout returns.
      SwitchScene(CurrentScene);
      break;
    case simulation_command::kStatistics:
      ShowStatisticsPanel(!IsStatisticsPanelShown());
      break;
    default:
      // Foreign commands leave before the check marks are refreshed.
      return;
  }
  ShowSimulationChecks();
}

void HandleSimulationKeys() {
  for (SimulationKey& key : g_Keys) {
    if (IsKeyHeldActive(key.key)) {
      if (!key.latched) OnKeyCommand(key.command);
      // When a key reads as neither held nor released, the latch stays as it was, so such a gap
      // does not turn one long press into two.
      key.latched = true;
    } else if (IsKeyReleasedActive(key.key)) {
      key.latched = false;
    }
  }
}

void ShowSimulationChecks() {
  SetMenuCheck(simulation_command::kPause, g_SimulationControl.IsPaused());
  SetMenuCheck(simulation_command::kStatistics, IsStatisticsPanelShown());
}
