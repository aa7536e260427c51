// Scene 3: ten gear wheels on fixed axles mesh in a zig-zag row and heavy balls falling onto them
// set them turning; Space drops the fallen balls again, Insert and Delete change the teeth.

#include <algorithm>
#include <memory>
#include <vector>

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/BodyMatrix.h"
#include "demo/builders/GearTeethControl.h"
#include "demo/builders/GearTrain.h"
#include "demo/builders/GearTurnMeter.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/SceneToolkit.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Font.h"
#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"
#include "sound/MusicSegment.h"

// Kept across scene switches; the keys keep it within 2 to 8.
int TeethCount = gears::kStartTeeth;

namespace {

constexpr float kToothTile = 1.0f;

// The physics of one build: rebuilt from scratch whenever the teeth change.
struct GearsBuild {
  PhysicsWorld* world = nullptr;  // the host's
  std::vector<GearRecord> layout;
  GearBodies bodies;
};

// Everything one run of the scene holds; Shutdown drops it in one go.
struct GearsScene {
  GearsBuild build;
  GearTeethControl teethKeys;
  std::unique_ptr<IndexedVertexArray> toothMesh;
  std::unique_ptr<Texture> plastic;
  std::unique_ptr<MusicSegment> music;
};

GearsScene g_Scene;

void BuildGears() {
  GearsBuild build;
  build.world = &g_SceneHost->CreateWorld();
  build.layout = MakeGearLayout(TeethCount);
  build.bodies = BuildGearBodies(*build.world, build.layout);
  g_Scene.build = std::move(build);
}

void Init(int mode) {
  g_Scene.music = std::make_unique<MusicSegment>("data/moonl.mid");
  g_Scene.music->Play();
  g_Scene.plastic = g_ResourceFactory->LoadTexture("data/plastic.jpg");
  if (mode != kSceneModeRun) return;
  // Every tooth has the same box, whatever the teeth count, so one mesh serves every rebuild.
  g_Scene.toothMesh = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*g_Scene.toothMesh, gears::kToothSizeX, gears::kToothSizeY, gears::kToothSizeZ,
                   kToothTile, kToothTile, kToothTile);
  BuildGears();
}

void Shutdown(int) {
  if (g_Scene.music) g_Scene.music->Stop();
  g_Scene = GearsScene();
}

void DrawGears() {
  g_Scene.plastic->Bind();
  for (const RigidBody* gear : g_Scene.build.bodies.gears) {
    MatrixScope gearPlacement(*gear);
    for (const BodyShape* tooth : gear->m_Shapes) {
      float local[16];
      GetShapeLocalMatrix(*tooth, local);
      DrawWithMatrix(local, *g_Scene.toothMesh);
    }
  }
  g_Scene.plastic->Unbind();
}

void DrawBallsAndReturnFallen() {
  const std::vector<RigidBody*>& balls = g_Scene.build.bodies.balls;
  for (size_t j = 0; j < balls.size(); ++j) {
    {
      MatrixScope ballPlacement(*balls[j]);
      g_Graphics->DrawSphere(gears::kBallRadius);
    }
    if (IsKeyHeldActive(platform::Key::Space)) ReturnFallenBall(*balls[j], static_cast<int>(j));
  }
}

void Tick(float dt, int mode, bool renderingDisabled) {
  if (mode != kSceneModeRun) return;
  g_SceneHost->AdvanceWorld(dt);
  if (renderingDisabled) return;
  DrawGears();
  DrawBallsAndReturnFallen();
}

void HandleInput(int mode) {
  if (mode != kSceneModeRun) return;
  GearTeethKeys keys;
  keys.insertHeld = IsKeyHeldActive(platform::Key::Insert);
  keys.deleteHeld = IsKeyHeldActive(platform::Key::Delete);
  keys.bothReleased =
      IsKeyReleasedActive(platform::Key::Insert) && IsKeyReleasedActive(platform::Key::Delete);
  if (g_Scene.teethKeys.Apply(TeethCount, keys)) BuildGears();
}

void DrawOverlay() {
  DrawInstructionLines({{30, "press Insert/Delete to change the number of gears' teeth"},
                        {50, "Press Space to drop more balls on the gears"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"}});
  DrawText(kInstructionX, 110, "%d gears used",
           static_cast<int>(g_Scene.build.bodies.gears.size()));
}

// The scene copies no camera: nothing in it is aimed or picked.

// The headless run: the balls fall onto the row and turn it; from frame 800 Space is pressed
// every 300 frames, dropping the fallen balls again.
constexpr int kScriptFirstDrop = 800;
constexpr int kScriptDropEvery = 300;

struct GearsScript {
  std::unique_ptr<GearTurnMeter> meter;
  int ballsReturned = 0;
};
GearsScript g_Script;

int CountFallenBalls() {
  int fallen = 0;
  for (const RigidBody* ball : g_Scene.build.bodies.balls) {
    if (ball->m_Position.y < gears::kFallenHeight) ++fallen;
  }
  return fallen;
}

void ConfigureScript(int n) {
  TeethCount = n > 0 ? std::clamp(n, gears::kMinTeeth, gears::kStartTeeth) : gears::kStartTeeth;
  g_Script = GearsScript();
}

void PlayScript(int frame, FrameInput& input) {
  if (!g_Script.meter) g_Script.meter = std::make_unique<GearTurnMeter>(g_Scene.build.bodies.gears);
  g_Script.meter->Sample();
  const bool drop = frame >= kScriptFirstDrop && (frame - kScriptFirstDrop) % kScriptDropEvery == 0;
  if (drop) g_Script.ballsReturned += CountFallenBalls();
  input.Hold(platform::Key::Space, drop);
}

int ScriptSize() {
  return static_cast<int>(g_Scene.build.bodies.gears.size());
}

SceneFigures ScriptFigures() {
  return {{"teeth", TeethCount},
          {"turned", g_Script.meter ? g_Script.meter->TotalTravel() : 0.0f},
          {"balls_returned", g_Script.ballsReturned},
          {"balls_fallen", CountFallenBalls()}};
}

// The balls: nothing stops one that misses the gears, until Space drops it again.
bool LeavesByDesign(const RigidBody& body) {
  const std::vector<RigidBody*>& balls = g_Scene.build.bodies.balls;
  return std::find(balls.begin(), balls.end(), &body) != balls.end();
}

const SceneScript kScript{
    "[--n TEETH] [--steps S]  the balls fall onto the gears; Space drops the fallen ones again "
    "every 300 frames",
    1500,
    ConfigureScript,
    PlayScript,
    ScriptSize,
    ScriptFigures,
    LeavesByDesign};

SceneRow GearsRow() {
  SceneRow row{
      3,
      "gears",
      "Gears",
      {40004},
      nullptr,
      "Insert and Delete change the gears' teeth (2 to 8); Space drops the fallen balls again",
      {-20.8f, 100, SceneWorldSettings::Sleeping::kDisabled, WorldAdvance::kStep},
      {Init, Shutdown, Tick, HandleInput, nullptr, DrawOverlay}};
  row.menuPlace = 1;
  row.script = &kScript;
  return row;
}

const SceneRegistration kRegistration(GearsRow());

}  // namespace
