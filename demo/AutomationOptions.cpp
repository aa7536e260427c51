/*
 * Turns the command line into an AutomationOptions and then into the menu command that opens the
 * start scene. ParseAutomationOptions goes through the words once: flags set a field, the other
 * options consume the next word too, and the help and menu listings print and end the parse at
 * once. Checks that depend on the scene wait until every word is read, so --variant may stand
 * before or after --scene. ApplyStartScene relies on those checks: it indexes the scene's commands
 * by layout and writes the scene's layout variable as it goes.
 */
#include "demo/AutomationOptions.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "demo/DebugViewMenu.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/ResourceScript.h"
#include "demo/SceneRegistry.h"

AutomationOptions g_Automation;
bool g_AutomationFailed = false;

namespace {

// Inclusive: --command 65535 is accepted, 65536 refused.
constexpr int kLargestCommand = 0xFFFF;
// More threads than any machine the program runs on has cores.
constexpr int kMostThreads = 1024;

// Ends with the "scenes:" heading because PrintUsage appends the scene table straight after it.
const char* const kUsageHead =
    "usage: pellix-demos [options] [setup]\n"
    "Shows the Pellix rigid-body physics demos. A last word \"setup\" always shows the setup\n"
    "dialog, whose START then only saves or deletes settings.ini.\n"
    "\n"
    "options:\n"
    "  --scene NAME       start in scene NAME (default: dominoes; names below)\n"
    "  --variant N        the start scene's layout, where it has several\n"
    "  --frames N         draw N frames, then end the session as Exit does\n"
    "  --screenshot FILE  save the last frame drawn as a PNG image\n"
    "  --video FILE       record what the window shows into FILE (.mp4) from the first frame to\n"
    "                     the end of the session; also where Record Video (F3) records\n"
    "  --unlocked         start with \"Lock Frame rate\" off\n"
    "  --unlit            start with \"Lighting\" off\n"
    "  --renderer NAME    draw with gl (OpenGL) or d3d (Direct3D 9), whatever settings.ini or\n"
    "                     the setup dialog chose\n"
    "  --stats            print the mean frame time and frames per second at the end, the\n"
    "                     mean milliseconds of each phase of the physics steps and the hash\n"
    "                     of the scene's world\n"
    "  --command ID       once the start scene runs, post menu command ID as if chosen\n"
    "                     (repeatable; 40029 is the car scene, which has no menu item)\n"
    "  --paused           start with the simulation paused\n"
    "  --record-input FILE  write each frame's input (keys, buttons, mouse, wheel, clock) and\n"
    "                     the menu commands between frames to FILE\n"
    "  --replay FILE      play FILE's recorded input and commands back in place of the keyboard\n"
    "                     and mouse, from the scene it was recorded in; the session ends with\n"
    "                     its frames\n"
    "  --threads N        step the scenes' physics on N threads (the results are the same)\n"
    "  --debug VIEWS      start with debug views shown: a comma-separated list of contacts,\n"
    "                     bounds, islands, sleep and joints\n"
    "  --map PATH         walk the level PATH in the squash scene: a .bsp file, or\n"
    "                     ARCHIVE.pk3:maps/NAME.bsp for one inside a game archive\n"
    "  --game-dir DIR     take the level's textures and shader scripts from the game folder\n"
    "                     DIR and every .pk3 archive in it (in name order)\n"
    "  --print-menu       print the main window's menu, one item a line (popup, row,\n"
    "                     command, text; tab-separated), and exit\n"
    "  -h, --help         print this help and exit\n"
    "\n"
    "controls in every scene:\n"
    "  right mouse button held: turn the camera; mouse wheel: zoom; Escape: quit\n"
    "  F5 pause, F6 single step, F7 restart the scene, F4 statistics panel, F3 start or stop\n"
    "  a video recording (the Simulation menu)\n"
    "  F8 contacts, F9 bounding spheres, F10 islands, F11 sleeping bodies, F12 joints: debug\n"
    "  views over the scene (the Simulation menu)\n"
    "\n"
    "scenes:\n";

// The name is padded to 12 columns, so for names up to that length the controls line below is
// indented to start under the title. Rows with an empty name are left out.
void PrintUsage(std::FILE* out) {
  std::fputs(kUsageHead, out);
  for (const SceneRow& scene : SceneRows()) {
    if (*scene.name == '\0') continue;
    std::fprintf(out, "  %-12s %s", scene.name, scene.title);
    if (LayoutCount(scene) > 0) std::fprintf(out, ", layouts 1-%d", LayoutCount(scene));
    std::fputc('\n', out);
    if (*scene.controls != '\0') std::fprintf(out, "               %s\n", scene.controls);
  }
}

// A negative startScene means none was chosen. The lookup's result is dereferenced unchecked, so
// any other value has to be the number of an existing row, as the ones stored by the parser are.
const SceneRow& StartSceneOf(const AutomationOptions& options) {
  return *FindSceneByNumber(options.startScene < 0 ? kStartScene : options.startScene);
}

// Depth first: an item's own line comes before those of its submenu, and rows count from 0 again
// in each popup. The second item B of popup A prints as popup "A", row 1; B's first child then
// prints as popup "A/B", row 0.
void PrintMenuItems(std::FILE* out, const std::string& popup,
                    const std::vector<platform::MenuItemDescription>& items) {
  for (size_t row = 0; row < items.size(); ++row) {
    const platform::MenuItemDescription& item = items[row];
    std::fprintf(out, "%s\t%zu\t%d\t%s\n", popup.c_str(), row, item.id, item.text);
    if (!item.items.empty()) PrintMenuItems(out, popup + "/" + item.text, item.items);
  }
}

// Accepts 1 to 1000000000, which fits an int, and leaves value untouched on failure. The first
// character must be a digit because strtol alone would also take " 5" and "+5". Since 0 is
// refused, a field still at 0 can stand for an option that was not given.
bool ParsePositive(const std::string& text, int& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an older error would make a
  // good number fail.
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed <= 0 || parsed > 1000000000L) return false;
  value = static_cast<int>(parsed);
  return true;
}

// Returns the outcome so that a caller can report and leave in one statement. The message brings
// its own trailing space, as the format puts nothing between it and the detail.
OptionsOutcome Invalid(std::FILE* err, const char* message, const std::string& detail) {
  std::fprintf(err, "pellix-demos: %s%s\nTry 'pellix-demos --help'.\n", message, detail.c_str());
  return OptionsOutcome::kInvalid;
}

}  // namespace

// On kInvalid the options read so far stay in the object, so it should not be used then. A
// repeated --scene or --frames overrides the earlier one, while each --command adds to the list.
OptionsOutcome ParseAutomationOptions(const std::vector<std::string>& arguments,
                                      AutomationOptions& options, std::FILE* out, std::FILE* err) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "-h" || word == "--help") {
      PrintUsage(out);
      return OptionsOutcome::kHelpShown;
    }
    if (word == "--print-menu") {
      for (const platform::MenuItemDescription& popup : resources::MainMenu().popups) {
        PrintMenuItems(out, popup.text, popup.items);
      }
      return OptionsOutcome::kHelpShown;
    }
    // Words without a leading "--", such as "setup", are passed over without an error. The test
    // has to follow the one for "-h", which it would otherwise swallow.
    if (word.rfind("--", 0) != 0) continue;
    if (word == "--unlocked") {
      options.unlocked = true;
      continue;
    }
    if (word == "--unlit") {
      options.unlit = true;
      continue;
    }
    if (word == "--stats") {
      options.stats = true;
      continue;
    }
    if (word == "--paused") {
      options.paused = true;
      continue;
    }
    // A new option with a value needs both an entry here and a branch below: without the entry it
    // is refused as unknown, and without the branch its value lands in screenshot.
    const bool takesValue = word == "--scene" || word == "--variant" || word == "--frames" ||
                            word == "--screenshot" || word == "--video" || word == "--renderer" ||
                            word == "--command" || word == "--debug" || word == "--map" ||
                            word == "--game-dir" || word == "--record-input" || word == "--replay" ||
                            word == "--threads";
    if (!takesValue) return Invalid(err, "unknown option ", word);
    if (i + 1 >= arguments.size()) return Invalid(err, "missing value after ", word);
    // The next word is the value whatever it looks like: "--scene --stats" looks for a scene
    // called "--stats".
    const std::string& value = arguments[++i];
    if (word == "--scene") {
      const SceneRow* scene = FindSceneByName(value);
      if (!scene) return Invalid(err, "unknown scene ", value);
      options.startScene = scene->number;
    } else if (word == "--variant") {
      // Only the number's form is checked here; the scene it applies to may come later on the
      // line.
      if (!ParsePositive(value, options.variant)) return Invalid(err, "bad variant ", value);
    } else if (word == "--renderer") {
      if (value != "gl" && value != "d3d") return Invalid(err, "unknown renderer ", value);
      options.renderer = value == "gl" ? 0 : 1;
    } else if (word == "--threads") {
      if (!ParsePositive(value, options.threads) || options.threads > kMostThreads) {
        return Invalid(err, "bad thread count ", value);
      }
    } else if (word == "--frames") {
      if (!ParsePositive(value, options.frames)) return Invalid(err, "bad frame count ", value);
    } else if (word == "--command") {
      int id = 0;
      // Command identifiers are the low 16 bits of the message.
      if (!ParsePositive(value, id) || id > kLargestCommand) {
        return Invalid(err, "bad command identifier ", value);
      }
      options.commands.push_back(id);
    } else if (word == "--record-input") {
      options.recordInput = value;
    } else if (word == "--replay") {
      options.replay = value;
    } else if (word == "--debug") {
      std::string badName;
      if (!ParseDebugViewNames(value, options.debugViews, badName)) {
        return Invalid(err, "unknown debug view ", badName.empty() ? "(empty name)" : badName);
      }
    } else if (word == "--video") {
      options.video = value;
    } else if (word == "--map") {
      options.map = value;
    } else if (word == "--game-dir") {
      std::error_code error;
      // With the error_code overload a path that cannot be examined gives false instead of
      // throwing, so it is reported like a missing folder.
      if (!std::filesystem::is_directory(value, error)) {
        return Invalid(err, "no such game folder ", value);
      }
      options.gameFolder = value;
    } else {
      options.screenshot = value;
    }
  }
  // A level to walk is walked in the squash scene unless another start scene was asked for.
  if ((!options.map.empty() || !options.gameFolder.empty()) && options.startScene < 0) {
    options.startScene = FindSceneByName("squash")->number;
  }
  // Comes after the squash default above, so --map with --variant is checked against the squash
  // scene's layouts.
  if (options.variant != 0) {
    const SceneRow& scene = StartSceneOf(options);
    if (LayoutCount(scene) == 0) {
      return Invalid(err, "--variant needs a scene with layouts, not ", scene.name);
    }
    if (options.variant > LayoutCount(scene)) {
      return Invalid(err, "no such layout of this scene: ", std::to_string(options.variant));
    }
  }
  return OptionsOutcome::kRun;
}

// Returns the menu command that opens the start scene, setting the scene's layout variable on the
// way where it has one.
int ApplyStartScene(const AutomationOptions& options) {
  // The program's usual start leaves the dominoes' layout variable alone (its start-up value
  // lays out the rings).
  if (options.startScene < 0 && options.variant == 0) return command::kDominoes1;
  const SceneRow& scene = StartSceneOf(options);
  if (!scene.variant) return scene.commands.front();
  // No --variant means layout 1. Layouts count from 1 and commands from 0: --variant 3 stores 3
  // and returns commands[2], so the commands must stand in layout order. Naming the default scene
  // with --scene also comes through here, unlike a start without options.
  const int layout = options.variant == 0 ? 1 : options.variant;
  *scene.variant = layout;
  return scene.commands[layout - 1];
}
