/*
 * Builds the menu, dialogs and icon entry that the program registers before its kernel runs. The
 * Demo popup is derived from the scene table, while the other popups and both dialogs are fixed
 * data. Each description is built once, on first use, and AddProgramResources hands them all to
 * the module under the identifiers below. Menu items carry the command identifiers that
 * CarryOutCommand later dispatches on, so an item added here also needs a handler there.
 */
#pragma once

// The program's resources, written as data the way a resource script lists them: menu 101 of
// the main window, the setup dialog 101, the About dialog 103 and icon 102. Header-only so that
// tests can build the same module the program runs with.

#include <algorithm>
#include <iterator>
#include <vector>

#include "demo/DebugViewMenu.h"
#include "demo/MenuCommands.h"
#include "demo/SceneRegistry.h"
#include "demo/SimulationMenu.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Resources.h"

namespace resources {

// The menu and the setup dialog can both be 101 because, as in Windows resource scripts,
// identifiers are told apart by the kind of resource.
constexpr int kMainMenu = 101;
constexpr int kSetupDialog = 101;
constexpr int kAboutDialog = 103;
constexpr int kIcon = 102;

// The "Demo" popup: the scenes' items in their rows' menu places (a scene with layouts gets a
// popup of "Scene 1", "Scene 2", ...), then "Exit".
inline platform::MenuItemDescription DemoPopup() {
  // Holds pointers into SceneRows(), so the rows have to outlive this function's loops and must
  // not be a temporary copy.
  std::vector<const SceneRow*> placed;
  for (const SceneRow& row : SceneRows()) {
    // A negative place keeps a scene out of the menu.
    if (row.menuPlace >= 0) placed.push_back(&row);
  }
  // Stable, so rows with equal places keep their table order: places 2, 0, 2 give the second row,
  // then the first, then the third.
  std::stable_sort(placed.begin(), placed.end(), [](const SceneRow* a, const SceneRow* b) {
    return a->menuPlace < b->menuPlace;
  });
  platform::MenuItemDescription demo{"Demo", 0, {}};
  for (const SceneRow* row : placed) {
    if (LayoutCount(*row) == 0) {
      // A scene without layouts still needs one command, since front() on an empty list is
      // undefined.
      demo.items.push_back({row->title, row->commands.front(), {}});
      continue;
    }
    platform::MenuItemDescription layouts{row->title, 0, {}};
    static const char* const kLayoutItems[] = {"Scene 1", "Scene 2", "Scene 3",
                                               "Scene 4", "Scene 5", "Scene 6",
                                               "Scene 7", "Scene 8", "Scene 9"};
    // Stops at the shorter of the two lists: three commands give "Scene 1" to "Scene 3", while a
    // tenth command would get no item. The order of a row's commands therefore decides which label
    // each one appears under.
    for (size_t i = 0; i < row->commands.size() && i < std::size(kLayoutItems); ++i) {
      layouts.items.push_back({kLayoutItems[i], row->commands[i], {}});
    }
    demo.items.push_back(layouts);
  }
  demo.items.push_back({"Exit", command::kExit, {}});
  return demo;
}

// The scene rows are read on the first call only, so a later change to them would not reach the
// menu. The Simulation popup mixes simulation and debug-view identifiers, which CarryOutCommand
// tells apart by value and not by popup.
inline const platform::MenuDescription& MainMenu() {
  static const platform::MenuDescription menu{{
      DemoPopup(),
      {"Options",
       0,
       {{"Lighting", command::kLighting, {}},
        {"Texturing", command::kTexturing, {}},
        {"WireFrame", command::kWireframe, {}},
        {"No Rendering", command::kNoRendering, {}},
        {"Lock Frame rate", command::kLockFrameRate, {}}}},
      {"Help", 0, {{"About", command::kAbout, {}}}},
      {"Simulation",
       0,
       {{"Pause (F5)", simulation_command::kPause, {}},
        {"Single Step (F6)", simulation_command::kSingleStep, {}},
        {"Restart Scene (F7)", simulation_command::kRestartScene, {}},
        {"Contacts (F8)", debug_view_command::kContacts, {}},
        {"Bounding Spheres (F9)", debug_view_command::kBounds, {}},
        {"Islands (F10)", debug_view_command::kIslands, {}},
        {"Sleeping Bodies (F11)", debug_view_command::kSleep, {}},
        {"Joints (F12)", debug_view_command::kJoints, {}},
        {"Statistics (F4)", simulation_command::kStatistics, {}},
        {"Record Video (F3)", simulation_command::kRecordVideo, {}},

        {"1 Thread", simulation_command::kOneThread, {}},
        {"2 Threads", simulation_command::kTwoThreads, {}},
        {"All Cores", simulation_command::kAllCores, {}}}},
  }};
  return menu;
}

// Each control ends with its left, top, width and height, measured from the dialog and not from
// the group box around it. The "Color depth" box spans 47 to 85 downwards, and its two radio
// buttons at 60 and 72 fall inside by their own numbers, so moving a box means moving its buttons
// too.
inline const platform::DialogDescription& SetupDialog() {
  using platform::ControlKind;
  static const platform::DialogDescription dialog{
      "Halvern 3D engine",
      8,
      "MS Sans Serif",
      355,
      111,
      {{1, ControlKind::DefaultPushButton, "START", 286, 13, 62, 35},
       {2, ControlKind::PushButton, "EXIT", 285, 52, 61, 34},
       {platform::kNoControlId, ControlKind::GroupBox, "Resolution", 105, 7, 84, 57},
       {1033, ControlKind::AutoRadioButton, "640 x 480", 117, 20, 47, 10},
       {1034, ControlKind::AutoRadioButton, "800 x 600", 117, 33, 47, 10},
       {1035, ControlKind::AutoRadioButton, "1024 x 768", 117, 46, 51, 10},
       {platform::kNoControlId, ControlKind::GroupBox, "Mode", 195, 7, 84, 38},
       {1036, ControlKind::AutoRadioButton, "Windowed", 207, 18, 47, 10},
       {1037, ControlKind::AutoRadioButton, "Full screen", 207, 30, 47, 10},
       {1038, ControlKind::GroupBox, "Color depth", 195, 47, 84, 38},
       {1039, ControlKind::AutoCheckBox, "Do not show again", 195, 91, 83, 11},
       {1040, ControlKind::AutoRadioButton, "16 Bit", 207, 60, 60, 9},
       {1041, ControlKind::AutoRadioButton, "32 Bit", 208, 72, 67, 10},
       {1042, ControlKind::GroupBox, "Graphics Subsystem", 105, 64, 84, 38},
       {1043, ControlKind::AutoRadioButton, "OpenGL", 109, 75, 60, 9},
       {1044, ControlKind::AutoRadioButton, "DirectX 9", 109, 88, 67, 10},
       {platform::kNoControlId, ControlKind::BlackFrame, "", 7, 7, 78, 97}}};
  return dialog;
}

// The button's identifier has to be one that AboutDialogProcedure accepts, platform::kOkId or
// kCancelId, or a click would not close the dialog. The texts send no commands and need no
// identifier.
inline const platform::DialogDescription& AboutDialog() {
  using platform::ControlKind;
  static const platform::DialogDescription dialog{
      "About Pellix Physics Demos",
      8,
      "MS Shell Dlg",
      235,
      102,
      {{1, ControlKind::DefaultPushButton, "OK", 178, 7, 50, 14},
       {platform::kNoControlId, ControlKind::StaticText, "Various physics demos v0.2", 24, 15, 140,
        8},
       {platform::kNoControlId, ControlKind::StaticText, "using the Pellix Physics SDK v0.8", 49,
        27, 150, 8},
       {platform::kNoControlId, ControlKind::StaticText, "May 2006", 177, 83, 50, 8}}};
  return dialog;
}

// Call it before the module goes to RunKernel. ShowAboutDialog later looks its dialog up by the
// same constant used here. The icon is given as a file path, unlike the rest, which is passed as
// data.
inline void AddProgramResources(platform::ResourceModule& module) {
  module.AddMenu(kMainMenu, MainMenu());
  module.AddDialog(kSetupDialog, SetupDialog());
  module.AddDialog(kAboutDialog, AboutDialog());
  module.AddIcon(kIcon, "data/icon.bmp");
}

}  // namespace resources
