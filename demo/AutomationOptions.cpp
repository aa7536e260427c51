#include "demo/AutomationOptions.h"

#include <cerrno>
#include <cstdlib>

#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/scenes/Scenes.h"

AutomationOptions g_Automation;

namespace {

struct SceneName {
  const char* name;
  int scene;
  int command;       // the menu command of the scene (of its first layout)
  int variantCount;  // layouts reachable with --variant; 0 for none
};

constexpr SceneName kSceneNames[] = {
    {"dominoes", kDominoesScene, command::kDominoes1, 4},
    {"gears", kGearsScene, command::kGears, 0},
    {"bridge", kBridgeScene, command::kBridge, 0},
    {"stress", kStressTestScene, command::kStressTest, 0},
    {"destruction", kDestructionScene, command::kDestruction1, 5},
    {"squash", kSquashScene, command::kSquash, 0},
    {"chain", kChainScene, command::kChain, 0},
    {"car", kCarScene, command::kCar, 0},
    {"convex", kConvexScene, command::kConvex, 0},
};

// The dominoes menu's commands for layouts 1 to 4.
constexpr int kDominoCommands[] = {command::kDominoes1, command::kDominoes2, command::kDominoes3,
                                   command::kDominoes4};

const char* const kUsage =
    "usage: pellix-demos [options] [setup]\n"
    "Shows the Pellix rigid-body physics demos. A last word \"setup\" always shows the setup\n"
    "dialog, whose START then only saves or deletes settings.ini.\n"
    "\n"
    "options:\n"
    "  --scene NAME       start in scene NAME: dominoes, gears, bridge, stress, destruction,\n"
    "                     squash, chain, car or convex (default: dominoes)\n"
    "  --variant N        the start scene's layout: dominoes 1-4, destruction 1-5\n"
    "  --frames N         draw N frames, then end the session as Exit does\n"
    "  --screenshot FILE  save the last frame drawn as a PNG image\n"
    "  --unlocked         start with \"Lock Frame rate\" off\n"
    "  --stats            print the mean frame time and frames per second at the end\n"
    "  --help             print this help and exit\n";

const SceneName* FindScene(const std::string& name) {
  for (const SceneName& scene : kSceneNames) {
    if (name == scene.name) return &scene;
  }
  return nullptr;
}

const SceneName* FindScene(int number) {
  for (const SceneName& scene : kSceneNames) {
    if (number == scene.scene) return &scene;
  }
  return nullptr;
}

bool ParsePositive(const std::string& text, int& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed <= 0 || parsed > 1000000000L) return false;
  value = static_cast<int>(parsed);
  return true;
}

OptionsOutcome Invalid(std::FILE* err, const char* message, const std::string& detail) {
  std::fprintf(err, "pellix-demos: %s%s\nTry 'pellix-demos --help'.\n", message, detail.c_str());
  return OptionsOutcome::kInvalid;
}

}  // namespace

OptionsOutcome ParseAutomationOptions(const std::vector<std::string>& arguments,
                                      AutomationOptions& options, std::FILE* out, std::FILE* err) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word.rfind("--", 0) != 0) continue;
    if (word == "--help") {
      std::fputs(kUsage, out);
      return OptionsOutcome::kHelpShown;
    }
    if (word == "--unlocked") {
      options.unlocked = true;
      continue;
    }
    if (word == "--stats") {
      options.stats = true;
      continue;
    }
    const bool takesValue =
        word == "--scene" || word == "--variant" || word == "--frames" || word == "--screenshot";
    if (!takesValue) return Invalid(err, "unknown option ", word);
    if (i + 1 >= arguments.size()) return Invalid(err, "missing value after ", word);
    const std::string& value = arguments[++i];
    if (word == "--scene") {
      const SceneName* scene = FindScene(value);
      if (!scene) return Invalid(err, "unknown scene ", value);
      options.startScene = scene->scene;
    } else if (word == "--variant") {
      if (!ParsePositive(value, options.variant)) return Invalid(err, "bad variant ", value);
    } else if (word == "--frames") {
      if (!ParsePositive(value, options.frames)) return Invalid(err, "bad frame count ", value);
    } else {
      options.screenshot = value;
    }
  }
  if (options.variant != 0) {
    const SceneName* scene =
        FindScene(options.startScene < 0 ? kDominoesScene : options.startScene);
    if (scene->variantCount == 0) {
      return Invalid(err, "--variant needs --scene dominoes or destruction", "");
    }
    if (options.variant > scene->variantCount) {
      return Invalid(err, "no such layout of this scene: ", std::to_string(options.variant));
    }
  }
  return OptionsOutcome::kRun;
}

int ApplyStartScene(const AutomationOptions& options) {
  const SceneName* scene = FindScene(options.startScene < 0 ? kDominoesScene : options.startScene);
  if (scene->scene == kDominoesScene) {
    if (options.variant == 0) return command::kDominoes1;
    DominoVariant = options.variant;
    return kDominoCommands[options.variant - 1];
  }
  if (scene->scene == kDestructionScene) {
    DestructionVariant = options.variant == 0 ? 1 : options.variant;
    return command::kDestruction1 + DestructionVariant - 1;
  }
  return scene->command;
}
