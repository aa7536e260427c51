/*
 * Keeps the mask of debug views and ties each view's menu command, mask bit and command-line name
 * together in one table, which the lookups, check marks and name parser share. A command toggles
 * its bit through SetDebugViews, which stores the mask, tells the scene host's watch whether a
 * step record is wanted and then refreshes the check marks.
 */
#include "demo/DebugViewMenu.h"

#include "demo/MenuCommands.h"
#include "demo/SceneHost.h"
#include "demo/builders/DebugViewGeometry.h"

namespace {

struct DebugViewEntry {
  int command;
  DebugView view;
  const char* name;
};

const DebugViewEntry kEntries[] = {
    {debug_view_command::kContacts, kDebugContacts, "contacts"},
    {debug_view_command::kBounds, kDebugBounds, "bounds"},
    {debug_view_command::kIslands, kDebugIslands, "islands"},
    {debug_view_command::kSleep, kDebugSleep, "sleep"},
    {debug_view_command::kJoints, kDebugJoints, "joints"},
};

// Only these views read what a step solved; the others read the world as it stands.
constexpr unsigned kRecordedViews = kDebugContacts | kDebugIslands;

unsigned g_DebugViews = 0;

const DebugViewEntry* FindByCommand(int command) {
  for (const DebugViewEntry& entry : kEntries) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

const DebugViewEntry* FindByName(const std::string& name) {
  for (const DebugViewEntry& entry : kEntries) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

unsigned GetDebugViews() {
  return g_DebugViews;
}

void SetDebugViews(unsigned views) {
  g_DebugViews = views & kAllDebugViews;
  // Without a scene host the mask and check marks still change, but no record is requested.
  if (g_SceneHost) {
    g_SceneHost->Watch().SetRecordWanted(WorldWatch::kDebugViews,
                                         (g_DebugViews & kRecordedViews) != 0);
  }
  ShowDebugViewChecks();
}

bool IsDebugViewCommand(int command) {
  return FindByCommand(command) != nullptr;
}

void OnDebugViewCommand(int command) {
  const DebugViewEntry* entry = FindByCommand(command);
  // XOR flips this view's bit alone and leaves the other views as they are.
  if (entry != nullptr) SetDebugViews(g_DebugViews ^ entry->view);
}

void ShowDebugViewChecks() {
  for (const DebugViewEntry& entry : kEntries) {
    SetMenuCheck(entry.command, (g_DebugViews & entry.view) != 0);
  }
}

bool ParseDebugViewNames(const std::string& list, unsigned& views, std::string& badName) {
  unsigned parsed = 0;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    // For "bounds,sleep" the comma is at 6: the first name is 6 characters from 0, the next starts
    // at 7 and runs to the end. A trailing comma leaves an empty name, which fails the lookup.
    const std::string name = list.substr(start, comma == std::string::npos ? comma : comma - start);
    const DebugViewEntry* entry = FindByName(name);
    if (entry == nullptr) {
      badName = name;
      return false;
    }
    parsed |= entry->view;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Written only once every name is known, so a failed parse leaves the caller's mask unchanged.
  views = parsed;
  return true;
}
