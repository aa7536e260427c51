/*
 * Checks the table that describes the scenes and the two ways it is used. SceneDescriptors
 * supplies the rows, FindSceneByCommand turns a menu id into a row and a layout number, and
 * FillSceneTable copies the rows' callbacks into the global SceneTable. The lookup depends on each
 * command belonging to one row, and the copy on each row's number being its place in the table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/SceneDescriptors.h"
#include "demo/builders/ScriptedRun.h"
#include "demo/scenes/Scenes.h"

namespace {

TEST(SceneDescriptorsTest, OneRowPerTableEntryInNumberOrderWithDistinctNamesAndCommands) {
  const auto& scenes = SceneDescriptors();
  ASSERT_EQ(scenes.size(), static_cast<size_t>(kSceneCount));
  std::set<std::string> names;
  std::set<int> commands;
  for (size_t i = 0; i < scenes.size(); ++i) {
    const SceneDescriptor& scene = scenes[i];
    EXPECT_EQ(scene.number, static_cast<int>(i));
    ASSERT_FALSE(scene.commands.empty()) << scene.number;
    // insert reports false for a value already in the set, so a command listed twice, in one row
    // or in two, fails here.
    for (int command : scene.commands) EXPECT_TRUE(commands.insert(command).second) << command;
    // Rows with an empty name are left out of the uniqueness check, so the count of 9 at the end
    // covers named scenes only.
    if (*scene.name != '\0') {
      EXPECT_TRUE(names.insert(scene.name).second) << scene.name;
    }
    if (scene.runName) {
      EXPECT_NE(FindScriptedRun(scene.runName), nullptr) << scene.runName;
    }
  }
  EXPECT_EQ(names.size(), 9u);
}

// A layout of 0 stands for a scene without layouts; numbered layouts start at 1.
struct CommandCase {
  int command;
  int scene;
  int layout;
};

class SceneCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(SceneCommandTest, MenuCommandFindsItsSceneAndLayout) {
  // No case expects -1, so the lookup has to write the layout itself, even when it is 0.
  int layout = -1;
  const SceneDescriptor* scene = FindSceneByCommand(GetParam().command, layout);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->number, GetParam().scene);
  EXPECT_EQ(layout, GetParam().layout);
}

// The ids are written as numbers, not as command constants, so changing a constant's value fails
// here. Layouts do not follow id order: 40015 is dominoes layout 1, while 40012 is layout 2.
INSTANTIATE_TEST_SUITE_P(
    MenuOfTheProgram, SceneCommandTest,
    testing::Values(CommandCase{40001, kEmptyScene0, 0}, CommandCase{40002, kEmptyScene1, 0},
                    CommandCase{40015, kDominoesScene, 1}, CommandCase{40012, kDominoesScene, 2},
                    CommandCase{40013, kDominoesScene, 3}, CommandCase{40016, kDominoesScene, 4},
                    CommandCase{40004, kGearsScene, 0}, CommandCase{40005, kBridgeScene, 0},
                    CommandCase{40006, kStressTestScene, 0},
                    CommandCase{40017, kDestructionScene, 1},
                    CommandCase{40019, kDestructionScene, 3},
                    CommandCase{40021, kDestructionScene, 5}, CommandCase{40028, kChainScene, 0},
                    CommandCase{40029, kCarScene, 0}, CommandCase{40030, kConvexScene, 0},
                    CommandCase{40031, kSquashScene, 0}));

TEST(SceneDescriptorsTest, OtherCommandsBelongToNoScene) {
  // 40003 lies between the scene ids 40002 and 40004 but belongs to no scene.
  for (int command : {command::kExit, command::kModeRun, command::kModeIdle, command::kLighting,
                      command::kLockFrameRate, command::kAbout, 40003, 0}) {
    int layout = -1;
    EXPECT_EQ(FindSceneByCommand(command, layout), nullptr) << command;
  }
}

TEST(SceneDescriptorsTest, TheFillerCopiesEachRowsCallbacksIntoTheSceneTable) {
  FillSceneTable();
  for (const SceneDescriptor& scene : SceneDescriptors()) {
    EXPECT_EQ(SceneTable[scene.number].Init, scene.callbacks.Init) << scene.number;
    EXPECT_EQ(SceneTable[scene.number].Tick, scene.callbacks.Tick) << scene.number;
  }
  // The loop would also pass if both sides were null, so one entry is compared with the scene's
  // own callbacks and another must not be null.
  EXPECT_EQ(SceneTable[kDominoesScene].Init, kDominoesCallbacks.Init);
  EXPECT_NE(SceneTable[kEmptyScene0].Tick, nullptr) << "the empty scenes do nothing, but do it";
}

}  // namespace
