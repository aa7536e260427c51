#pragma once

#include <string>
#include <vector>

#include "demo/DemoScene.h"

// One row per scene of the scene table: everything the program knows about a scene besides its
// own files. The table filler, the menu commands, the automation options, --help and the
// headless runs all read these rows, so a new scene is its scene file, its builder file and its
// row (demo/SceneDescriptors.cpp).
struct SceneDescriptor {
  int number;         // its entry in SceneTable
  const char* name;   // as --scene spells it; empty for the two empty scenes
  const char* title;  // as --help shows it
  // The menu commands that switch to the scene; a scene with layouts has one per layout, in
  // layout order (the first is layout 1).
  std::vector<int> commands;
  // The layout variable set from the command before the switch, or null.
  int* variant;
  DemoScene callbacks;
  // The scripted headless run of the scene (demo/builders/ScriptedRuns.cpp), or null.
  const char* runName;
  // The scene's keys and mouse controls, one per line, for --help.
  const char* controls;
};

// Every scene, in scene number order.
const std::vector<SceneDescriptor>& SceneDescriptors();

// The scene of that --scene name, or null.
const SceneDescriptor* FindSceneByName(const std::string& name);
// The scene a menu command switches to, or null; layout gets the command's layout (1 for the
// first) or 0 for a scene without layouts.
const SceneDescriptor* FindSceneByCommand(int command, int& layout);
// The scene of that number, or null.
const SceneDescriptor* FindSceneByNumber(int number);
