// Scene 3: ten gear wheels on fixed axles mesh in a zig-zag row and heavy balls falling onto them
// set them turning; Space drops the fallen balls again, Insert and Delete change the teeth.

#include <memory>
#include <vector>

#include "demo/builders/BodyMatrix.h"
#include "demo/builders/GearTeethControl.h"
#include "demo/builders/GearTrain.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/scenes/SceneToolkit.h"
#include "demo/scenes/Scenes.h"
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
  std::unique_ptr<PhysicsWorld> world;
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
  build.world = CreateSceneWorld(scene_worlds::kGears);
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
  AdvanceSceneWorld(*g_Scene.build.world, scene_worlds::kGears, dt, 0);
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

}  // namespace

// The scene copies no camera: nothing in it is aimed or picked.
const DemoScene kGearsCallbacks = {Init, Shutdown, Tick, HandleInput, nullptr, DrawOverlay};
