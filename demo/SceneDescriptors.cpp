/*
 * Keeps the table that links a scene's number, names, menu commands, layout variable and
 * callbacks, and offers three searches over it. The table is built on the first call to
 * SceneDescriptors and never changes afterwards, so the row pointers the searches return stay
 * valid for the rest of the run. The searches go through the rows in order and return the first
 * match, or null when there is none.
 */
#include "demo/SceneDescriptors.h"

#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/scenes/Scenes.h"

namespace {

// These have the signatures of the DemoScene callbacks, so the empty scenes can be switched to and
// run like the others without null checks on their callbacks.
void DoNothing(int) {}
void DoNothingTick(float, int, bool) {}
void DoNothingSetCamera(const Camera&) {}
void DoNothingOverlay() {}

// Scenes 0 and 1 exist only as table entries whose callbacks do nothing.
constexpr DemoScene kEmptyCallbacks = {DoNothing, DoNothing,          DoNothingTick,
                                       DoNothing, DoNothingSetCamera, DoNothingOverlay};

const char* const kDominoesControls =
    "arrow keys roll the ball, Space makes it jump, F stops it; left mouse button drags a piece";
const char* const kGearsControls =
    "Insert and Delete change the gears' teeth (2 to 8); Space drops the fallen balls again";
const char* const kChainControls =
    "Space throws a ball from the eye; left mouse button pulls a ring by any of its segments";
const char* const kStressTestControls =
    "Space held drops a random body every frame; left mouse button drags a body";
const char* const kCarControls =
    "Left and Right steer the front wheels, Up and Down push the car (no menu item)";
const char* const kConvexControls = "left mouse button drags a hull";
const char* const kSquashControls =
    "the mouse turns the view (no button), W/A/S/D or the arrow keys walk, R/F rise and sink, "
    "Space throws a random shape";

const char* const kBridgeControls =
    "numpad +/- change the length, Insert/Delete the planks; left mouse button drags a plank";
const char* const kDestructionControls =
    "Space throws the ball, Insert/Delete change the bricks, Tab walks (arrows, W/A/S/D); left "
    "mouse button drags a brick";

}  // namespace

// In a row with several commands, the position in the list decides the layout, not the command's
// value: kDominoes1 is 40015 and kDominoes2 is 40012, yet they are layouts 1 and 2. Reordering a
// list changes which layout a menu item opens. Rows with one fixed layout have a null layout
// variable, and the empty scenes have no run name either.
const std::vector<SceneDescriptor>& SceneDescriptors() {
  namespace c = command;
  static const std::vector<SceneDescriptor> scenes = {
      {kEmptyScene0, "", "", {c::kEmptyScene0}, nullptr, kEmptyCallbacks, nullptr, ""},
      {kEmptyScene1, "", "", {c::kEmptyScene1}, nullptr, kEmptyCallbacks, nullptr, ""},
      {kDominoesScene,
       "dominoes",
       "Dominoes",
       {c::kDominoes1, c::kDominoes2, c::kDominoes3, c::kDominoes4},
       &DominoVariant,
       kDominoesCallbacks,
       "dominoes",
       kDominoesControls},
      {kGearsScene,
       "gears",
       "Gears",
       {c::kGears},
       nullptr,
       kGearsCallbacks,
       "gears",
       kGearsControls},
      {kBridgeScene,
       "bridge",
       "Bridge",
       {c::kBridge},
       nullptr,
       kBridgeCallbacks,
       "bridge",
       kBridgeControls},
      {kStressTestScene,
       "stress",
       "Stress test",
       {c::kStressTest},
       nullptr,
       kStressTestCallbacks,
       "stress",
       kStressTestControls},
      {kDestructionScene,
       "destruction",
       "Destruction",
       {c::kDestruction1, c::kDestruction2, c::kDestruction3, c::kDestruction4, c::kDestruction5},
       &DestructionVariant,
       kDestructionCallbacks,
       "destruction",
       kDestructionControls},
      {kSquashScene,
       "squash",
       "Squash",
       {c::kSquash},
       nullptr,
       kSquashCallbacks,
       "squash",
       kSquashControls},
      {kChainScene,
       "chain",
       "Chain",
       {c::kChain},
       nullptr,
       kChainCallbacks,
       "chain",
       kChainControls},
      {kCarScene, "car", "Car", {c::kCar}, nullptr, kCarCallbacks, "car", kCarControls},
      {kConvexScene,
       "convex",
       "Convex",
       {c::kConvex},
       nullptr,
       kConvexCallbacks,
       "convex",
       kConvexControls},
  };
  return scenes;
}

const SceneDescriptor* FindSceneByName(const std::string& name) {
  // The empty scenes have empty names, so without this test an empty search would return scene 0
  // instead of null.
  if (name.empty()) return nullptr;
  for (const SceneDescriptor& scene : SceneDescriptors()) {
    if (name == scene.name) return &scene;
  }
  return nullptr;
}

// Only reports the layout; storing it through the row's variant pointer is left to the caller.
// When no row has the command, layout keeps the value it came in with.
const SceneDescriptor* FindSceneByCommand(int command, int& layout) {
  for (const SceneDescriptor& scene : SceneDescriptors()) {
    for (size_t i = 0; i < scene.commands.size(); ++i) {
      if (scene.commands[i] != command) continue;
      // Layouts count from 1: kDestruction3 is at index 2 and gives 3, while kGears has no layout
      // variable and gives 0.
      layout = scene.variant ? static_cast<int>(i) + 1 : 0;
      return &scene;
    }
  }
  return nullptr;
}

const SceneDescriptor* FindSceneByNumber(int number) {
  for (const SceneDescriptor& scene : SceneDescriptors()) {
    if (scene.number == number) return &scene;
  }
  return nullptr;
}
