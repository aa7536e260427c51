#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Command-line options that let tests, benchmarks and users run the program without a person:
// the start scene and layout, a frame count after which the session ends as Exit ends it, a
// screenshot of the last frame, the frame-rate lock and lighting off from the start, frame-time
// figures, the renderer of the run and menu commands given as if chosen.
// Words that are not options (such as a last word "setup") are left to the kernel.
struct AutomationOptions {
  int startScene = -1;  // -1: the dominoes scene as the program normally starts
  int variant = 0;      // 0: none asked for
  int frames = 0;       // 0: until the user quits
  std::string screenshot;
  std::string video;  // the recording's file: from the first frame on, and the menu's
  bool unlocked = false;
  bool unlit = false;
  bool stats = false;
  int renderer = -1;  // 0 OpenGL, 1 Direct3D; -1: as settings.ini or the setup dialog chose
  // Menu commands posted to the main window once the start scene runs, in order, as choosing
  // menu items posts them; this also reaches commands without an item (such as the car's).
  std::vector<int> commands;
  bool paused = false;      // the simulation starts paused
  std::string recordInput;  // file that keeps each frame's input
  std::string replay;       // recording played back in place of the devices
  int threads = 1;          // the worker threads of the scenes' physics steps
  unsigned debugViews = 0;  // DebugView bits shown from the start
  std::string map;          // the level the squash scene walks; empty: its own
  std::string gameFolder;   // where that level's textures and scripts are; empty: none
};

// The options of this run (defaults until parsed).
extern AutomationOptions g_Automation;
// Set when the run could not do what the options asked (a screenshot that could not be
// written): the program then exits with status 1.
extern bool g_AutomationFailed;

enum class OptionsOutcome { kRun, kHelpShown, kInvalid };

// Reads the arguments after the program name; --help (or -h) prints the usage to out, a
// mistake prints a message and the usage hint to err.
OptionsOutcome ParseAutomationOptions(const std::vector<std::string>& arguments,
                                      AutomationOptions& options, std::FILE* out, std::FILE* err);

// The menu command that selects the start scene (its check mark), and sets the start scene's
// layout variable.
int ApplyStartScene(const AutomationOptions& options);
