/*
 * Holds the menu tree and the dialog templates as constant tables and registers them in a resource
 * module under numeric identifiers. Each table is a function-local static, built on the first call
 * and then shared by reference for the rest of the run. The menu's leaves use the same command
 * constants as the scene rows and the function keys, so an item and its key name the same command.
 * AddProgramResources ties tables and identifiers together and is the one call a module needs.
 */
#pragma once

// The program's resources, written as data the way a resource script lists them: menu 101 of
// the main window, the setup dialog 101, the About dialog 103 and icon 102. Header-only so that
// tests can build the same module the program runs with.

#include "demo/DebugViewMenu.h"
#include "demo/MenuCommands.h"
#include "demo/SimulationMenu.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/Resources.h"

namespace resources {

// The main menu and the setup dialog can both be 101 because menus and dialogs are registered
// through separate calls. An identifier has to be unique only among resources of its own kind.
constexpr int kMainMenu = 101;
constexpr int kSetupDialog = 101;
constexpr int kAboutDialog = 103;
constexpr int kIcon = 102;

// An entry is a label, a command and its children: popups carry command 0 and a child list, leaves
// carry a command and an empty list. The key names in the labels are plain text, so moving a key
// in g_Keys of SimulationMenu.cpp means editing the label here as well. The car scene has a
// command but no entry, so it cannot be picked from this menu.
inline const platform::MenuDescription& MainMenu() {
  static const platform::MenuDescription menu{{
      {"Demo",
       0,
       {{"Dominoes",
         0,
         {{"Scene 1", command::kDominoes1, {}},
          {"Scene 2", command::kDominoes2, {}},
          {"Scene 3", command::kDominoes3, {}},
          {"Scene 4", command::kDominoes4, {}}}},
        {"Gears", command::kGears, {}},
        {"Bridge", command::kBridge, {}},
        {"Stress test", command::kStressTest, {}},
        {"Destruction",
         0,
         {{"Scene 1", command::kDestruction1, {}},
          {"Scene 2", command::kDestruction2, {}},
          {"Scene 3", command::kDestruction3, {}},
          {"Scene 4", command::kDestruction4, {}},
          {"Scene 5", command::kDestruction5, {}}}},
        {"Chain", command::kChain, {}},
        {"Convex", command::kConvex, {}},
        {"Squash", command::kSquash, {}},
        {"Exit", command::kExit, {}}}},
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
        {"Statistics (F4)", simulation_command::kStatistics, {}}}},
  }};
  return menu;
}

// A control row gives identifier, kind, text, then x, y, width and height in dialog units. The
// group boxes are only frames drawn around their buttons: "Color depth" spans y 47 to 85 and so
// encloses the radio buttons at 60 and 72. Moving a box therefore means moving its buttons too.
// Controls that share kNoControlId cannot be told apart by identifier.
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

// The one button has identifier 1, the value AboutDialogProcedure closes the dialog with on OK.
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

// Registers everything above in the given module. The icon differs from the rest in being named by
// a relative file path instead of being described as data.
inline void AddProgramResources(platform::ResourceModule& module) {
  module.AddMenu(kMainMenu, MainMenu());
  module.AddDialog(kSetupDialog, SetupDialog());
  module.AddDialog(kAboutDialog, AboutDialog());
  module.AddIcon(kIcon, "data/icon.bmp");
}

}  // namespace resources
