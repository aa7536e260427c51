/*
 * Checks the table of scenes and what is derived from it: the scene and layout behind a menu
 * command, and the Demo popup. A scene's number is its index in the table, and a command leads to
 * one row at most. The popup is compared as a single line of text, so adding, moving or renaming a
 * menu entry means changing the expected values here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "demo/MenuCommands.h"
#include "demo/ResourceScript.h"
#include "demo/SceneRegistry.h"

namespace {

TEST(SceneRegistryTest, OneRowPerTableEntryInNumberOrderWithDistinctNamesAndCommands) {
  const auto& scenes = SceneRows();
  ASSERT_EQ(scenes.size(), size_t{11});
  std::set<std::string> names;
  std::set<int> commands;
  for (size_t i = 0; i < scenes.size(); ++i) {
    const SceneRow& scene = scenes[i];
    EXPECT_EQ(scene.number, static_cast<int>(i));
    ASSERT_FALSE(scene.commands.empty()) << scene.number;
    // The set is shared by all rows and insert reports false for a command already in it, so two
    // scenes claiming the same command fail here.
    for (int command : scene.commands) EXPECT_TRUE(commands.insert(command).second) << command;
    if (*scene.name != '\0') {
      EXPECT_TRUE(names.insert(scene.name).second) << scene.name;
    }
    if (*scene.name != '\0') {
      EXPECT_NE(scene.script, nullptr) << scene.name;
    }
  }
  // Eleven rows but nine names: the two rows with an empty name are excused from having a script.
  EXPECT_EQ(names.size(), 9u);
}

// A layout of 0 stands for a scene without layouts; the numbered ones start at 1.
struct CommandCase {
  int command;
  int scene;
  int layout;
};

class SceneCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(SceneCommandTest, MenuCommandFindsItsSceneAndLayout) {
  // Starts at -1, which no case expects, so the lookup has to write the layout even when it is 0.
  int layout = -1;
  const SceneRow* scene = FindSceneByCommand(GetParam().command, layout);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->number, GetParam().scene);
  EXPECT_EQ(layout, GetParam().layout);
}

INSTANTIATE_TEST_SUITE_P(MenuOfTheProgram, SceneCommandTest,
                         testing::Values(CommandCase{40001, 0, 0}, CommandCase{40002, 1, 0},
                                         CommandCase{40015, 2, 1}, CommandCase{40012, 2, 2},
                                         CommandCase{40013, 2, 3}, CommandCase{40016, 2, 4},
                                         CommandCase{40004, 3, 0}, CommandCase{40005, 4, 0},
                                         CommandCase{40006, 5, 0}, CommandCase{40017, 6, 1},
                                         CommandCase{40019, 6, 3}, CommandCase{40021, 6, 5},
                                         CommandCase{40028, 8, 0}, CommandCase{40029, 9, 0},
                                         CommandCase{40030, 10, 0}, CommandCase{40031, 7, 0}));

TEST(SceneRegistryTest, OtherCommandsBelongToNoScene) {
  for (int command : {command::kExit, command::kModeRun, command::kModeIdle, command::kLighting,
                      command::kLockFrameRate, command::kAbout, 40003, 0}) {
    int layout = -1;
    EXPECT_EQ(FindSceneByCommand(command, layout), nullptr) << command;
  }
}

// Writes an item as its text and id, and a popup with its items in brackets, a comma after each,
// the last one included. A popup holding only Gears with id 40004 would end in "(Gears=40004,)".
std::string Describe(const platform::MenuItemDescription& item) {
  std::string text = std::string(item.text) + "=" + std::to_string(item.id);
  if (item.items.empty()) return text;
  text += "(";
  for (const auto& sub : item.items) text += Describe(sub) + ",";
  return text + ")";
}

// The rows' menu places and layouts make the Demo popup of menu 101 as it always was.
TEST(SceneRegistryTest, TheDemoPopupIsBuiltFromTheRows) {
  const platform::MenuItemDescription& demo = resources::MainMenu().popups.front();
  // The commands of scenes 0 and 1, 40001 and 40002, do not appear in the popup, while Exit does
  // without belonging to a scene.
  EXPECT_EQ(Describe(demo),
            "Demo=0(Dominoes=0(Scene 1=40015,Scene 2=40012,Scene 3=40013,Scene 4=40016,),"
            "Gears=40004,Bridge=40005,Stress test=40006,"
            "Destruction=0(Scene 1=40017,Scene 2=40018,Scene 3=40019,Scene 4=40020,Scene 5=40021,),"
            "Chain=40028,Convex=40030,Squash=40031,Exit=40008,)");
}

TEST(SceneRegistryTest, OnlyTheDominoesTurnTheCameraAndFollowABall) {
  for (const SceneRow& scene : SceneRows()) {
    const bool dominoes = std::string(scene.name) == "dominoes";
    // A quarter turn for the dominoes and an eighth the other way for the rest, the unnamed rows
    // included.
    EXPECT_FLOAT_EQ(scene.startYaw, dominoes ? 1.5707963f : -0.7853981f) << scene.number;
    EXPECT_EQ(scene.cameraTarget != nullptr, dominoes) << scene.number;
  }
}

}  // namespace
