/*
 * Carries out the main window's menu commands and keeps the check marks in step. WindowProcedure
 * takes the identifier from a command message and hands it to CarryOutCommand, which notes it for
 * the session and sends it to the simulation, debug-view or general handler. OnMenuCommand tries
 * the scenes' identifiers first and then the fixed ones. The option flags are the shared state:
 * the toggles change them, and ShowOptionChecks copies them to the menu afterwards.
 */
#include "demo/MenuCommands.h"

#include "demo/DebugViewMenu.h"
#include "demo/DemoState.h"
#include "demo/ResourceScript.h"
#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/SessionInput.h"
#include "demo/SimulationMenu.h"
#include "kernel/Kernel.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "render/GraphicsSubsystem.h"
#include "render/MainWindow.h"

namespace {

// The scene a command switches to, with its layout set first; false for other commands.
bool SwitchToSceneOf(int id) {
  int layout = 0;
  const SceneRow* scene = FindSceneByCommand(id, layout);
  if (!scene) return false;
  // Scenes without a variant have no layout to store. For the others it must be written before the
  // switch, which is when the scene is entered.
  if (scene->variant) *scene->variant = layout;
  g_SceneHost->SwitchScene(scene->number);
  return true;
}

// The flag flips first and the renderer is then brought to match it; the two toggles below work
// the same way.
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
  // Without a kernel instance, or without the dialog in its resources, the command does nothing.
  const platform::DialogDescription* about =
      g_Kernel->m_Instance ? g_Kernel->m_Instance->FindDialog(resources::kAboutDialog) : nullptr;
  if (about) platform::RunModalDialog(*about, AboutDialogProcedure);
}

// Needed after OnMenuCommand, which moves one mark from item to item as if the options excluded
// each other. Switching lighting off, for instance, first puts a mark on Lighting, and the flag
// takes it away here; a later command clears the mark of an option that is still on, and this puts
// it back.
void ShowOptionChecks() {
  SetMenuCheck(command::kLighting, LightingEnabled);
  SetMenuCheck(command::kTexturing, TexturingEnabled);
  SetMenuCheck(command::kWireframe, WireframeEnabled);
  SetMenuCheck(command::kNoRendering, RenderingDisabled);
  SetMenuCheck(command::kLockFrameRate, FrameRateLocked);
}

}  // namespace

void SetMenuCheck(int command, bool checked) {
  if (!g_Graphics || !g_Graphics->m_Window || !g_Graphics->m_Window->m_Handle) return;
  platform::Menu* menu = g_Graphics->m_Window->m_Handle->GetMenu();
  if (menu) menu->CheckItem(command, checked);
}

void OnMenuCommand(int id) {
  SetMenuCheck(LastCommand, false);
  SetMenuCheck(id, true);
  LastCommand = static_cast<std::uint16_t>(id);

  // An identifier that a scene's row claims never reaches the switch, so new fixed commands must
  // not reuse one.
  if (SwitchToSceneOf(id)) return;
  switch (id) {
    case command::kExit:
      g_Running = false;
      break;
    case command::kModeRun:
      SetMenuCheck(command::kModeRun, true);
      SetMenuCheck(command::kModeIdle, false);
      g_SceneHost->SetSceneMode(kSceneModeRun);
      break;
    case command::kModeIdle:
      SetMenuCheck(command::kModeRun, false);
      SetMenuCheck(command::kModeIdle, true);
      g_SceneHost->SetSceneMode(kSceneModeIdle);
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

void CarryOutCommand(int id) {
  if (id != command::kAbout) NoteSessionCommand(id);
  // Simulation and debug-view commands bypass OnMenuCommand, so they leave LastCommand and its
  // check mark alone.
  if (IsSimulationCommand(id)) {
    OnSimulationCommand(id);
  } else if (IsDebugViewCommand(id)) {
    OnDebugViewCommand(id);
  } else {
    OnMenuCommand(id);
  }
  ShowOptionChecks();
}

std::intptr_t WindowProcedure(platform::Window* window, platform::MessageKind kind,
                              std::uintptr_t first, std::intptr_t second) {
  if (kind == platform::MessageKind::Command) {
    CarryOutCommand(static_cast<int>(platform::LowWord(first)));
  } else if (kind == platform::MessageKind::Activate) {
    ShowOptionChecks();
  }
  // Handled messages go on to the default procedure as well.
  return platform::DefaultWindowProcedure(window, kind, first, second);
}

std::intptr_t AboutDialogProcedure(platform::Dialog* dialog, platform::MessageKind kind,
                                   std::uintptr_t first, std::intptr_t) {
  if (kind == platform::MessageKind::Command) {
    const int id = static_cast<int>(platform::LowWord(first));
    // Commands with other identifiers leave the dialog open.
    if (id == platform::kOkId || id == platform::kCancelId) dialog->End(id);
  }
  return 0;
}
