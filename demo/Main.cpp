#include <cstdio>
#include <string>
#include <vector>

#include "demo/AutomationOptions.h"
#include "demo/ResourceScript.h"
#include "demo/SessionInput.h"
#include "kernel/Kernel.h"
#include "level/LevelSource.h"
#include "platform/CommandLine.h"

int main(int argc, char** argv) {
  // The automation options are read before anything starts, so --help and mistakes leave no
  // session behind; the kernel still sees the whole command line (its last word "setup").
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  switch (ParseAutomationOptions(arguments, g_Automation, stdout, stderr)) {
    case OptionsOutcome::kHelpShown:
      return 0;
    case OptionsOutcome::kInvalid:
      return 2;
    case OptionsOutcome::kRun:
      break;
  }
  if (!g_Automation.map.empty()) g_LevelSource.m_Map = g_Automation.map;
  g_LevelSource.m_GameFolder = g_Automation.gameFolder;
  // A replay that cannot be played leaves no session behind either.
  if (!g_Automation.replay.empty()) {
    std::string error;
    if (!LoadReplay(g_Automation.replay, g_Replay, error)) {
      std::fprintf(stderr, "pellix-demos: cannot replay %s: %s\n", g_Automation.replay.c_str(),
                   error.c_str());
      return 2;
    }
    g_Replaying = true;
  }
  platform::SetCommandLine(argc, argv);
  platform::ResourceModule module;
  resources::AddProgramResources(module);
  const int status = RunKernel(&module);
  return status == 0 && g_AutomationFailed ? 1 : status;
}
