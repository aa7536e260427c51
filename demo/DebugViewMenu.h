#pragma once

#include <string>

// The debug views' entries of the "Simulation" popup, each with its check mark and function key,
// and the names the command line gives them.
namespace debug_view_command {
constexpr int kContacts = 41004;
constexpr int kBounds = 41005;
constexpr int kIslands = 41006;
constexpr int kSleep = 41007;
constexpr int kJoints = 41008;
}  // namespace debug_view_command

// The views shown now, as a mask of DebugView bits.
unsigned GetDebugViews();
// Shows exactly the views of the mask, with their check marks, and has the running scene's world
// keep the step record that the contacts and islands views read.
void SetDebugViews(unsigned views);

bool IsDebugViewCommand(int command);
// Switches the command's view on or off.
void OnDebugViewCommand(int command);
void ShowDebugViewChecks();

// Reads a comma-separated list of view names (contacts, bounds, islands, sleep, joints) into a
// mask; false, with the offending name, for an unknown or empty name.
bool ParseDebugViewNames(const std::string& list, unsigned& views, std::string& badName);
