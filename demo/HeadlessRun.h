#pragma once

#include <string>
#include <utility>
#include <vector>

#include "demo/HeadlessRenderer.h"
#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"

// A scene played without a window, devices or a person: the scene host and the scene's own code
// over a renderer that draws nothing, fed frame by frame by the scene's input script on the
// live loop's clock (60 frames a second, as the frame limiter paces them). The bench, the soak
// and the tests all run the scenes this way, so a headless run is the scene the user sees.
class HeadlessRun {
 public:
  // The first frame's clock reading: a machine that has been up for a while, so the first
  // Update catches up in its four steps as it does in the program.
  static constexpr std::uint32_t kStartClockMs = 100000;

  // Switches to the scene as its menu command does: the layout (1 for 0) set first, the script
  // given n (0: the scene's own default). Music plays on SDL's silent driver.
  HeadlessRun(const SceneRow& row, int layout, int n);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // The clock reading of frame `frame` (counted from 0).
  static std::uint32_t ClockOfFrame(int frame);

  // One frame as the loop runs it: the script's input, HandleInput, the orbit camera, SetCamera
  // and Tick (which draws into nothing).
  void RunFrame();
  int FramesRun() const { return m_Frame; }

  const SceneRow& Row() const { return m_Row; }
  const SceneScript& Script() const { return *m_Row.script; }
  SceneHost& Host() { return m_Host; }
  // The scene's world (a scene may build it again).
  PhysicsWorld& World() const { return *m_Host.GetWorld(); }
  // Keeps the world's record of its steps, as the debug views have it.
  void RecordSteps(bool record);

  int Size() const { return m_Row.script->size(); }
  SceneFigures Figures() const;
  // The scene's own figure of that name, or NaN.
  double Figure(const std::string& name) const;
  bool LeavesByDesign(const RigidBody& body) const;

 private:
  SceneRow m_Row;
  HeadlessGraphics m_Graphics;
  HeadlessResourceFactory m_Factory;
  SceneHost m_Host;
  int m_Frame = 0;
};

// The scenes with an input script, in scene number order.
std::vector<const SceneRow*> ScriptedScenes();
// The scripted scene of that --scene name, or null.
const SceneRow* FindScriptedScene(const std::string& name);
