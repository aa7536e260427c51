/*
 * Runs the command-line parser on lists of arguments and checks its outcome, the options it filled
 * in and the text it wrote to its output and error streams. Parse gives each run fresh options and
 * fresh temporary files, so one parse cannot colour the next. ApplyStartScene is different: it
 * writes the chosen layout to global variables, which its test therefore sets to a known value
 * first. Tables of cases drive the refusals and the starts, while the reachability and help tests
 * walk the scene table itself and so take in scenes added to it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/AutomationOptions.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/DebugViewGeometry.h"
#include "demo/scenes/Scenes.h"

namespace {

// A stream whose text can be read back after the parser wrote to it.
class CapturedStream {
 public:
  // tmpfile opens a file for both writing and reading that is removed once closed, so fclose as
  // the deleter is all the clean-up it needs.
  CapturedStream() : m_File(std::tmpfile(), std::fclose) {}
  std::FILE* get() const { return m_File.get(); }
  std::string Text() const {
    // A stream that was just written must be repositioned before it is read; the rewind does that
    // and also makes a second call return the whole text again.
    std::rewind(m_File.get());
    std::string text;
    // The character stays an int until it has been compared with EOF, otherwise a byte of 0xFF
    // could pass for the end of the file.
    for (int c; (c = std::fgetc(m_File.get())) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_File;
};

struct ParseResult {
  OptionsOutcome outcome;
  AutomationOptions options;
  std::string out, err;
};

// The streams close when this returns, so their text is copied into the result. The options start
// from their defaults, which lets a test also check what the parser left untouched.
ParseResult Parse(const std::vector<std::string>& arguments) {
  CapturedStream out, err;
  ParseResult result;
  result.outcome = ParseAutomationOptions(arguments, result.options, out.get(), err.get());
  result.out = out.Text();
  result.err = err.Text();
  return result;
}

TEST(AutomationOptionsTest, EverySceneOfTheTableIsReachableByItsName) {
  int named = 0;
  for (const SceneRow& scene : SceneRows()) {
    // Rows with an empty name cannot be asked for on the command line: an empty scene name is one
    // of the refusals below.
    if (*scene.name == '\0') continue;
    ++named;
    const ParseResult result = Parse({"--scene", scene.name});
    ASSERT_EQ(result.outcome, OptionsOutcome::kRun) << scene.name << ": " << result.err;
    EXPECT_EQ(result.options.startScene, scene.number) << scene.name;
  }
  // The fixed count keeps the loop from passing on an empty table. It has to change along with the
  // number of named scenes.
  EXPECT_EQ(named, 9);
}

TEST(AutomationOptionsTest, ValuesAndFlagsAreReadAndOtherWordsLeftToTheKernel) {
  // Layout 5 is accepted because destruction is the scene asked for; without a scene the same
  // value is refused. The last word has no leading dashes and is let through, whereas an unknown
  // word with dashes is a mistake.
  const ParseResult result = Parse(
      {"--frames", "12",        "--unlocked", "--screenshot", "shot.png",  "--video", "clip.mp4",
       "--stats",  "--paused",  "--scene",    "destruction",  "--variant", "5",       "--command",
       "40029",    "--command", "40027",      "--threads",    "3",         "setup"});
  ASSERT_EQ(result.outcome, OptionsOutcome::kRun) << result.err;
  EXPECT_EQ(result.options.frames, 12);
  EXPECT_TRUE(result.options.unlocked);
  EXPECT_TRUE(result.options.stats);
  EXPECT_TRUE(result.options.paused);
  EXPECT_EQ(result.options.threads, 3);
  EXPECT_EQ(result.options.screenshot, "shot.png");
  EXPECT_EQ(result.options.video, "clip.mp4");
  EXPECT_EQ(result.options.startScene, 6);
  EXPECT_EQ(result.options.variant, 5);
  EXPECT_FALSE(result.options.unlit);
  EXPECT_EQ(result.options.renderer, -1) << "settings.ini or the setup dialog decide";
  // A repeated command option adds to the list, and the order given is kept; a repeated renderer
  // option replaces the earlier value instead.
  EXPECT_EQ(result.options.commands, (std::vector<int>{40029, 40027}));
  EXPECT_TRUE(result.err.empty());
}

TEST(AutomationOptionsTest, RendererAndLightingOptionsAreRead) {
  const struct {
    std::vector<std::string> arguments;
    int renderer;
    bool unlit;
  } cases[] = {
      {{"--renderer", "gl"}, 0, false},
      {{"--renderer", "d3d", "--unlit"}, 1, true},
      {{"--unlit", "--renderer", "d3d", "--renderer", "gl"}, 0, true},  // the last one counts
  };
  for (const auto& c : cases) {
    const ParseResult result = Parse(c.arguments);
    ASSERT_EQ(result.outcome, OptionsOutcome::kRun) << result.err;
    EXPECT_EQ(result.options.renderer, c.renderer);
    EXPECT_EQ(result.options.unlit, c.unlit);
  }
}

// The message is a fragment looked for anywhere in the error text, so a row need only hold the
// part that tells its mistake from others.
struct Refusal {
  std::vector<std::string> arguments;
  const char* message;
};

class AutomationOptionsRefusalTest : public testing::TestWithParam<Refusal> {};

// A refusal writes to the error stream alone and points the user to the help, whatever the mistake
// was.
TEST_P(AutomationOptionsRefusalTest, MistakeIsRefusedWithAMessage) {
  const ParseResult result = Parse(GetParam().arguments);
  EXPECT_EQ(result.outcome, OptionsOutcome::kInvalid);
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
  EXPECT_TRUE(result.out.empty());
}

// Many rows sit just outside what is accepted. With no scene named the dominoes' layouts apply,
// which end at 4, so 5 is refused; destruction ends at 5, so 6 is. 65536 is one more than sixteen
// bits can hold, and 99999999999 does not fit a 32-bit int. "12x" starts with a number but must
// not be read as 12. In debug lists the case of letters matters, and a trailing comma leaves an
// empty last name, which is refused although "contacts" before it is known.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, AutomationOptionsRefusalTest,
    testing::Values(Refusal{{"--scene", "teapot"}, "unknown scene teapot"},
                    Refusal{{"--scene", ""}, "unknown scene"},
                    Refusal{{"--scene"}, "missing value after --scene"},
                    Refusal{{"--frames", "0"}, "bad frame count"},
                    Refusal{{"--frames", "-3"}, "bad frame count"},
                    Refusal{{"--frames", "12x"}, "bad frame count"},
                    Refusal{{"--frames", "99999999999"}, "bad frame count"},
                    Refusal{{"--variant", "5"}, "no such layout"},
                    Refusal{{"--scene", "destruction", "--variant", "6"}, "no such layout"},
                    Refusal{{"--scene", "gears", "--variant", "1"}, "layouts"},
                    Refusal{{"--speed"}, "unknown option --speed"},
                    Refusal{{"--threads", "0"}, "bad thread count"},
                    Refusal{{"--threads", "4096"}, "bad thread count"},
                    Refusal{{"--renderer", "vulkan"}, "unknown renderer vulkan"},
                    Refusal{{"--renderer"}, "missing value after"},
                    Refusal{{"--command", "65536"}, "bad command"},
                    Refusal{{"--command", "0"}, "bad command"},
                    Refusal{{"--command"}, "missing value after --command"},
                    Refusal{{"--video"}, "missing value after --video"},
                    Refusal{{"--debug", "wires"}, "unknown debug view wires"},
                    Refusal{{"--debug", "contacts,wires"}, "unknown debug view wires"},
                    Refusal{{"--debug", "Contacts"}, "unknown debug view Contacts"},
                    Refusal{{"--debug", ""}, "unknown debug view (empty name)"},
                    Refusal{{"--debug", "contacts,"}, "unknown debug view (empty name)"},
                    Refusal{{"--debug"}, "missing value after --debug"},
                    Refusal{{"--game-dir", "/no/such/folder"},
                            "no such game folder /no/such/folder"},
                    Refusal{{"--map"}, "missing value after --map"}));

// Either option alone is enough to change the start scene, and a scene given explicitly wins over
// both. The root folder serves as the game folder because the parser refuses one that does not
// exist.
TEST(AutomationOptionsTest, ALevelToWalkStartsTheSquashSceneUnlessAnotherIsAsked) {
  const struct {
    std::vector<std::string> arguments;
    const char* scene;
  } cases[] = {
      {{"--map", "game.pk3:maps/arena.bsp"}, "squash"},
      {{"--game-dir", "/"}, "squash"},
      {{"--scene", "gears", "--map", "maps/other.bsp"}, "gears"},
  };
  for (const auto& c : cases) {
    const ParseResult result = Parse(c.arguments);
    ASSERT_EQ(result.outcome, OptionsOutcome::kRun) << result.err;
    EXPECT_EQ(result.options.startScene, FindSceneByName(c.scene)->number);
  }
  const ParseResult both = Parse({"--map", "game.pk3:maps/arena.bsp", "--game-dir", "/"});
  EXPECT_EQ(both.options.map, "game.pk3:maps/arena.bsp");
  EXPECT_EQ(both.options.gameFolder, "/");
}

// Each name sets its own bit, so the order does not matter and a name given twice changes nothing:
// "islands,islands" gives the same value as "islands". Naming all five must give exactly
// kAllDebugViews.
TEST(AutomationOptionsTest, DebugViewListsAreRead) {
  const struct {
    const char* list;
    unsigned views;
  } cases[] = {
      {"contacts", kDebugContacts},
      {"joints", kDebugJoints},
      {"bounds,sleep", kDebugBounds | kDebugSleep},
      {"islands,islands", kDebugIslands},
      {"contacts,bounds,islands,sleep,joints", kAllDebugViews},
  };
  for (const auto& c : cases) {
    const ParseResult result = Parse({"--debug", c.list});
    ASSERT_EQ(result.outcome, OptionsOutcome::kRun) << c.list << ": " << result.err;
    EXPECT_EQ(result.options.debugViews, c.views) << c.list;
  }
  EXPECT_EQ(Parse({}).options.debugViews, 0u);
}

// Comparing the two texts is enough here, since the contents of the long help are checked in a
// test of their own.
TEST(AutomationOptionsTest, ShortHelpIsTheLongHelp) {
  const ParseResult shortHelp = Parse({"-h"});
  EXPECT_EQ(shortHelp.outcome, OptionsOutcome::kHelpShown);
  EXPECT_EQ(shortHelp.out, Parse({"--help"}).out);
}

TEST(AutomationOptionsTest, RecordAndReplayTakeTheirFiles) {
  const ParseResult result = Parse({"--record-input", "drive.rec", "--replay", "old.rec"});
  ASSERT_EQ(result.outcome, OptionsOutcome::kRun) << result.err;
  EXPECT_EQ(result.options.recordInput, "drive.rec");
  EXPECT_EQ(result.options.replay, "old.rec");
  // Each option is the last word here, so there is nothing left for it to take as its file.
  for (const char* option : {"--record-input", "--replay"}) {
    const ParseResult missing = Parse({option});
    EXPECT_EQ(missing.outcome, OptionsOutcome::kInvalid) << option;
    EXPECT_NE(missing.err.find("missing value after"), std::string::npos) << missing.err;
  }
}

// The menu description the end-to-end scripts read their rows from: one line per item, the
// items of a popup's submenu under its path.
TEST(AutomationOptionsTest, PrintMenuDescribesEveryItemWithItsRowAndStartsNothing) {
  const ParseResult result = Parse({"--print-menu", "--frames", "3"});
  EXPECT_EQ(result.outcome, OptionsOutcome::kHelpShown);
  // The fields are separated by tabs: path, row counted from 0, command number, label. "Scene 2"
  // of the dominoes is thus row 1, and a popup such as Dominoes has command 0. The newline at the
  // end makes the label match to its last character.
  for (const char* line :
       {"Demo\t0\t0\tDominoes\n", "Demo/Dominoes\t1\t40012\tScene 2\n", "Demo\t1\t40004\tGears\n",
        "Demo/Destruction\t4\t40021\tScene 5\n", "Demo\t8\t40008\tExit\n",
        "Options\t3\t40027\tNo Rendering\n", "Simulation\t8\t41010\tStatistics (F4)\n"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line << result.out;
  }
  EXPECT_EQ(result.options.frames, 0) << "nothing after it is read";
}

TEST(AutomationOptionsTest, HelpListsEveryNamedSceneWithItsLayoutsAndStartsNothing) {
  // Here the help comes after another option, which must not keep it from being shown.
  const ParseResult result = Parse({"--frames", "3", "--help"});
  EXPECT_EQ(result.outcome, OptionsOutcome::kHelpShown);
  EXPECT_NE(result.out.find("F5 pause"), std::string::npos);
  for (const SceneRow& scene : SceneRows()) {
    if (*scene.name == '\0') continue;
    // The spaces on both sides make the name match as a whole entry and not as part of a longer
    // word.
    EXPECT_NE(result.out.find(std::string("  ") + scene.name + " "), std::string::npos)
        << scene.name;
  }
  EXPECT_NE(result.out.find("layouts 1-4"), std::string::npos);
  EXPECT_NE(result.out.find("layouts 1-5"), std::string::npos);
  EXPECT_TRUE(result.err.empty());
}

// A null layoutVariable marks a scene without layouts, for which the command alone is checked.
struct StartCase {
  std::vector<std::string> arguments;
  int command;
  int* layoutVariable;
  int layout;
};

class ApplyStartSceneTest : public testing::TestWithParam<StartCase> {};

TEST_P(ApplyStartSceneTest, StartSceneGivesItsMenuCommandAndLayout) {
  // Both layouts are globals that an earlier case may have set; from 0, a layout that
  // ApplyStartScene writes shows up as a change.
  DominoVariant = 0;
  DestructionVariant = 0;
  const ParseResult result = Parse(GetParam().arguments);
  ASSERT_EQ(result.outcome, OptionsOutcome::kRun) << result.err;
  // This call must come before the layout is read, as it sets the variable besides returning the
  // command.
  EXPECT_EQ(ApplyStartScene(result.options), GetParam().command);
  if (GetParam().layoutVariable) {
    EXPECT_EQ(*GetParam().layoutVariable, GetParam().layout);
  }
  // Tests that run later in the same process find the start-up layouts again.
  DominoVariant = 0;
  DestructionVariant = 0;
}

// Destruction without a layout starts at its first, writing 1, while the dominoes without one keep
// 0. The commands cannot all be worked out by adding the layout to a base: destruction runs from
// 40017 for layout 1 to 40020 for layout 4, but the dominoes jump from 40013 for layout 3 to 40016
// for layout 4.
INSTANTIATE_TEST_SUITE_P(
    Starts, ApplyStartSceneTest,
    testing::Values(
        // The usual start leaves the dominoes' start-up layout (0, the rings) alone.
        StartCase{{}, command::kDominoes1, &DominoVariant, 0},
        StartCase{{"--variant", "3"}, 40013, &DominoVariant, 3},
        StartCase{{"--scene", "dominoes", "--variant", "4"}, 40016, &DominoVariant, 4},
        StartCase{{"--scene", "destruction"}, 40017, &DestructionVariant, 1},
        StartCase{{"--scene", "destruction", "--variant", "4"}, 40020, &DestructionVariant, 4},
        StartCase{{"--scene", "gears"}, 40004, nullptr, 0},
        StartCase{{"--scene", "squash"}, 40031, nullptr, 0},
        StartCase{{"--scene", "car"}, 40029, nullptr, 0}));

}  // namespace
