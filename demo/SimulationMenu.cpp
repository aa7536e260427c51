#include "demo/SimulationMenu.h"

#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/builders/SimulationControl.h"
#include "demo/scenes/SceneToolkit.h"

namespace {

struct SimulationKey {
  platform::Key key;
  int command;
  bool latched;
};

SimulationKey g_Keys[] = {{platform::Key::F5, simulation_command::kPause, false},
                          {platform::Key::F6, simulation_command::kSingleStep, false},
                          {platform::Key::F7, simulation_command::kRestartScene, false}};

}  // namespace

bool IsSimulationCommand(int command) {
  return command == simulation_command::kPause || command == simulation_command::kSingleStep ||
         command == simulation_command::kRestartScene;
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
      SwitchScene(CurrentScene);
      break;
    default:
      return;
  }
  ShowSimulationChecks();
}

void HandleSimulationKeys() {
  for (SimulationKey& key : g_Keys) {
    if (IsKeyHeldActive(key.key)) {
      if (!key.latched) OnSimulationCommand(key.command);
      key.latched = true;
    } else if (IsKeyReleasedActive(key.key)) {
      key.latched = false;
    }
  }
}

void ShowSimulationChecks() {
  SetMenuCheck(simulation_command::kPause, g_SimulationControl.IsPaused());
}
