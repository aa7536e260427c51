#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "demo/DemoScene.h"
#include "demo/builders/SceneWorldSettings.h"

class RigidBody;
struct FrameInput;

// A scene's own figures (name, value) for the bench's result line, in print order.
using SceneFigures = std::vector<std::pair<std::string, double>>;

// A scene's headless run: what the user does frame by frame, played through the scene host in
// place of the devices, and the scene's own figures for the bench's result line.
struct SceneScript {
  // The run's options and what the user does, for the bench's help.
  const char* usage;
  int defaultFrames;
  // Called once before the scene is built, with the run's --n (0: the scene's own default): puts
  // back what the scene keeps across switches as a fresh program has it, and the script's own
  // counts.
  void (*configure)(int n);
  // The input of frame `frame` (counted from 0); the host has filled the clock.
  void (*play)(int frame, FrameInput& input);
  // The size the bench reports as n: pieces, bricks or bodies of the scene.
  int (*size)();
  // The scene's own figures; may be null.
  SceneFigures (*figures)();
  // Whether the scene lets this body leave its world by design (a ball every throw places
  // again); long runs count it apart from the escaped. May be null: none does.
  bool (*leavesByDesign)(const RigidBody& body);
};

// One scene's row: everything the program knows about a scene besides its own file. Each scene
// file registers its row with a static SceneRegistration; the menu, the scene table, the
// command-line options, --help and the bench read the rows.
struct SceneRow {
  int number;         // its entry in the scene table, 0 to 10
  const char* name;   // as --scene spells it; empty for the two empty scenes
  const char* title;  // as --help and the menu show it
  // The menu commands that switch to the scene; a scene with layouts has one per layout, in
  // layout order (the first is layout 1).
  std::vector<int> commands;
  // The layout variable set from the command before the switch, or null.
  int* variant;
  // The scene's keys and mouse controls, for --help.
  const char* controls;
  SceneWorldSettings world;
  DemoScene callbacks;
  // Place in the menu's Demo popup (lower first), or -1 for a scene without a menu item. A
  // scene with layouts gets a popup of "Scene 1", "Scene 2", ...
  int menuPlace = -1;
  // The camera's yaw after a switch to the scene.
  float startYaw = -0.7853981f;
  // The point the orbit camera follows while the scene runs, or null for the camera target.
  const float* cameraTarget = nullptr;
  // The scene's headless run, or null.
  const SceneScript* script = nullptr;
};

// A row registered with the number of another replaces it.
class SceneRegistration {
 public:
  explicit SceneRegistration(const SceneRow& row);
};

// The rows, kept in one list for the whole program (header-only, so that the resource script
// that builds the menu from them stays header-only too).
inline std::vector<SceneRow>& RegisteredRows();

// Every registered scene, in scene number order.
inline const std::vector<SceneRow>& SceneRows();
// The scene of that --scene name, or null.
inline const SceneRow* FindSceneByName(const std::string& name);
// The scene a menu command switches to, or null; layout gets the command's layout (1 for the
// first) or 0 for a scene without layouts.
inline const SceneRow* FindSceneByCommand(int command, int& layout);
// The scene of that number, or null.
inline const SceneRow* FindSceneByNumber(int number);
// The number of layouts of the scene (0 without a layout variable).
inline int LayoutCount(const SceneRow& scene);

// Definitions.

inline std::vector<SceneRow>& RegisteredRows() {
  static std::vector<SceneRow> rows;
  return rows;
}

inline SceneRegistration::SceneRegistration(const SceneRow& row) {
  std::vector<SceneRow>& rows = RegisteredRows();
  for (SceneRow& other : rows) {
    if (other.number != row.number) continue;
    other = row;
    return;
  }
  const auto place = std::find_if(rows.begin(), rows.end(),
                                  [&](const SceneRow& other) { return other.number > row.number; });
  rows.insert(place, row);
}

inline const std::vector<SceneRow>& SceneRows() {
  return RegisteredRows();
}

inline const SceneRow* FindSceneByName(const std::string& name) {
  if (name.empty()) return nullptr;
  for (const SceneRow& scene : SceneRows()) {
    if (name == scene.name) return &scene;
  }
  return nullptr;
}

inline const SceneRow* FindSceneByCommand(int command, int& layout) {
  for (const SceneRow& scene : SceneRows()) {
    for (size_t i = 0; i < scene.commands.size(); ++i) {
      if (scene.commands[i] != command) continue;
      layout = scene.variant ? static_cast<int>(i) + 1 : 0;
      return &scene;
    }
  }
  return nullptr;
}

inline const SceneRow* FindSceneByNumber(int number) {
  for (const SceneRow& scene : SceneRows()) {
    if (scene.number == number) return &scene;
  }
  return nullptr;
}

inline int LayoutCount(const SceneRow& scene) {
  return scene.variant ? static_cast<int>(scene.commands.size()) : 0;
}
