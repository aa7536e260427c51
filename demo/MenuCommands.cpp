#include "demo/MenuCommands.h"

#include "demo/DemoApplication.h"
#include "demo/DemoState.h"
#include "demo/ResourceScript.h"
#include "demo/scenes/Scenes.h"
#include "kernel/Kernel.h"
#include "platform/Dialog.h"
#include "render/GraphicsSubsystem.h"

namespace {

void SwitchDominoes(int variant) {
  DominoVariant = variant;
  SwitchScene(kDominoesScene);
}

void ToggleLighting() {
  LightingEnabled = !LightingEnabled;
  if (LightingEnabled) {
    g_Graphics->EnableLighting();
  } else {
    g_Graphics->DisableLighting();
  }
}

void ToggleTexturing() {
  TexturingEnabled = !TexturingEnabled;
  if (TexturingEnabled) {
    g_Graphics->EnableTexturing();
  } else {
    g_Graphics->DisableTexturing();
  }
}

void ToggleWireframe() {
  WireframeEnabled = !WireframeEnabled;
  if (WireframeEnabled) {
    g_Graphics->EnableWireframe();
  } else {
    g_Graphics->DisableWireframe();
  }
}

void ShowAboutDialog() {
  const platform::DialogDescription* about =
      g_Kernel->m_Instance ? g_Kernel->m_Instance->FindDialog(resources::kAboutDialog) : nullptr;
  if (about) platform::RunModalDialog(*about, AboutDialogProcedure);
}

void ShowOptionChecks() {
  SetMenuCheck(command::kLighting, LightingEnabled);
  SetMenuCheck(command::kTexturing, TexturingEnabled);
  SetMenuCheck(command::kWireframe, WireframeEnabled);
  SetMenuCheck(command::kNoRendering, RenderingDisabled);
  SetMenuCheck(command::kLockFrameRate, FrameRateLocked);
}

}  // namespace

void OnMenuCommand(int id) {
  SetMenuCheck(LastCommand, false);
  SetMenuCheck(id, true);
  LastCommand = static_cast<std::uint16_t>(id);

  if (id >= command::kDestruction1 && id <= command::kDestruction5) {
    DestructionVariant = id - command::kDestruction1 + 1;
    SwitchScene(kDestructionScene);
    return;
  }
  switch (id) {
    case command::kEmptyScene0:
      SwitchScene(kEmptyScene0);
      break;
    case command::kEmptyScene1:
      SwitchScene(kEmptyScene1);
      break;
    case command::kGears:
      SwitchScene(kGearsScene);
      break;
    case command::kBridge:
      SwitchScene(kBridgeScene);
      break;
    case command::kStressTest:
      SwitchScene(kStressTestScene);
      break;
    case command::kExit:
      g_Running = false;
      break;
    case command::kModeRun:
      SetMenuCheck(command::kModeRun, true);
      SetMenuCheck(command::kModeIdle, false);
      SetSceneMode(1);
      break;
    case command::kModeIdle:
      SetMenuCheck(command::kModeRun, false);
      SetMenuCheck(command::kModeIdle, true);
      SetSceneMode(0);
      break;
    case command::kDominoes2:
      SwitchDominoes(2);
      break;
    case command::kDominoes3:
      SwitchDominoes(3);
      break;
    case command::kDominoes1:
      SwitchDominoes(1);
      break;
    case command::kDominoes4:
      SwitchDominoes(4);
      break;
    case command::kLighting:
      ToggleLighting();
      break;
    case command::kTexturing:
      ToggleTexturing();
      break;
    case command::kWireframe:
      ToggleWireframe();
      break;
    case command::kNoRendering:
      RenderingDisabled = !RenderingDisabled;
      break;
    case command::kChain:
      SwitchScene(kChainScene);
      break;
    case command::kCar:
      SwitchScene(kCarScene);
      break;
    case command::kConvex:
      SwitchScene(kConvexScene);
      break;
    case command::kSquash:
      SwitchScene(kSquashScene);
      break;
    case command::kLockFrameRate:
      FrameRateLocked = !FrameRateLocked;
      break;
    case command::kAbout:
      ShowAboutDialog();
      break;
    default:
      break;
  }
}

std::intptr_t WindowProcedure(platform::Window* window, platform::MessageKind kind,
                              std::uintptr_t first, std::intptr_t second) {
  if (kind == platform::MessageKind::Command) {
    OnMenuCommand(static_cast<int>(platform::LowWord(first)));
  }
  if (kind == platform::MessageKind::Command || kind == platform::MessageKind::Activate) {
    ShowOptionChecks();
  }
  return platform::DefaultWindowProcedure(window, kind, first, second);
}

std::intptr_t AboutDialogProcedure(platform::Dialog* dialog, platform::MessageKind kind,
                                   std::uintptr_t first, std::intptr_t) {
  if (kind == platform::MessageKind::Command) {
    const int id = static_cast<int>(platform::LowWord(first));
    if (id == platform::kOkId || id == platform::kCancelId) dialog->End(id);
  }
  return 0;
}
