#pragma once

#include <cstdint>

#include "platform/Messages.h"

namespace platform {
class Dialog;
}

// Menu 101's command identifiers; the scenes' own are in their rows. The first dominoes item
// carries the check mark at start-up.
namespace command {
constexpr int kExit = 40008;
constexpr int kModeRun = 40009;
constexpr int kModeIdle = 40010;
constexpr int kDominoes1 = 40015;
constexpr int kLighting = 40024;
constexpr int kTexturing = 40025;
constexpr int kWireframe = 40026;
constexpr int kNoRendering = 40027;
constexpr int kLockFrameRate = 40033;
constexpr int kAbout = 50001;
}  // namespace command

// The main window's menu: puts or removes an item's check mark (nothing without a window).
void SetMenuCheck(int command, bool checked);

// Moves the check mark from the last command's item to this one, then carries the command out:
// scene switches (the scenes' rows name their commands), options, Exit and the About box.
void OnMenuCommand(int command);

// A command of the main window as its procedure carries it out: Simulation and debug-view items,
// then the others (OnMenuCommand), then the option items' check marks. A recorded session keeps
// it (but the About box) for its replay.
void CarryOutCommand(int command);

// The application's step of the main window's procedure chain: menu commands, then the option
// items' check marks from the options, then the default procedure.
std::intptr_t WindowProcedure(platform::Window* window, platform::MessageKind kind,
                              std::uintptr_t first, std::intptr_t second);

// Dialog 103 closes with its button's identifier on OK or cancel.
std::intptr_t AboutDialogProcedure(platform::Dialog* dialog, platform::MessageKind kind,
                                   std::uintptr_t first, std::intptr_t second);
