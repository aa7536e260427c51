#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "demo/builders/SceneWorldSettings.h"

class PhysicsWorld;
class RigidBody;

// A scene's scripted headless run: the scene's world built as its Init builds it, then frame by
// frame the inputs a user would give and one frame of physics as its Tick advances it. The
// bench (`pellix-bench scene NAME`), the tests and long soak runs all drive the same runs, so a
// scene's behaviour is scripted once.
//
// A new run derives from ScriptedRun, builds its bodies into World() in its constructor,
// implements ApplyInputs and Size, and gets one row in the table of ScriptedRuns.cpp.
class ScriptedRun {
 public:
  explicit ScriptedRun(const SceneWorldSettings& settings);
  virtual ~ScriptedRun();
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  // Frame `frame` (counted from 0): the user's inputs, then one frame of physics.
  void RunFrame(int frame);
  // What the user does before frame `frame`, as the scene's HandleInput applies it.
  virtual void ApplyInputs(int frame) = 0;
  // One frame of physics as the scene's Tick advances it: Step (0.01), or Update against a
  // clock that moves 10 ms per frame, so a run never depends on the real time.
  void Advance();

  PhysicsWorld& World() { return *m_World; }
  const PhysicsWorld& World() const { return *m_World; }
  // The size the bench reports as n: pieces, bricks or bodies of the scene.
  virtual int Size() const = 0;
  // The scene's own figures for the bench's result line (name, value), in print order.
  virtual std::vector<std::pair<std::string, double>> Figures() const { return {}; }
  // Whether the scene lets this body leave its world by design: a ball that every throw places
  // again, fallen balls that Space drops again, a ball rolled over the edge of a floor without a
  // rim. Long runs count it apart from the escaped.
  virtual bool LeavesByDesign(const RigidBody& body) const;

 private:
  std::unique_ptr<PhysicsWorld> m_World;
  SceneWorldSettings m_Settings;
  std::uint32_t m_ClockMs;
};

// What a run may be asked for on the command line; zero means the run's own default.
struct ScriptedRunOptions {
  int variant = 0;
  int n = 0;
};

// One row of the run table.
struct ScriptedRunEntry {
  const char* name;   // the scene's name, as `--scene` and `pellix-bench scene` spell it
  const char* usage;  // the run's options and what the user does, for the bench's help
  int defaultFrames;
  std::unique_ptr<ScriptedRun> (*make)(const ScriptedRunOptions& options);
};

// Every registered run, in table order.
const std::vector<ScriptedRunEntry>& ScriptedRuns();
// The run of that name, or null.
const ScriptedRunEntry* FindScriptedRun(const std::string& name);
