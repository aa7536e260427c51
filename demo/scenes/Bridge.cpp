// Scene 4: a rope bridge of wooden planks joined edge to edge by hinges and pinned at both ends;
// the user changes its length and its number of planks and pulls single planks with the mouse.

#include <memory>
#include <vector>

#include "demo/builders/BridgeBuilder.h"
#include "demo/builders/Picking.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/scenes/SceneToolkit.h"
#include "demo/scenes/Scenes.h"
#include "kernel/Kernel.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"
#include "sound/MusicTrack.h"

// Kept across scene switches: the number of planks and the arc they hang from.
BridgeSettings BridgeShape;

namespace {

constexpr float kPickRadius = bridge::kPlankLength / 2.0f;
constexpr float kPullFactor = 1.0f;
constexpr float kMeshTile = 0.1f;

// Everything one run of the scene builds; Shutdown drops it in one go.
struct BridgeScene {
  std::unique_ptr<PhysicsWorld> world;
  BridgeBodies bridge;
  PickState pick;
  Camera sceneCamera;
  std::unique_ptr<IndexedVertexArray> plankMesh;
  std::unique_ptr<Texture> wood;
  std::unique_ptr<MusicTrack> music;
};

BridgeScene g_Scene;

void RebuildBridge() {
  g_Scene.bridge = BridgeBodies();
  g_Scene.world = CreateSceneWorld(scene_worlds::kBridge);
  g_Scene.bridge = BuildBridge(*g_Scene.world, BridgeShape);
}

void Init(int) {
  g_Scene.wood = g_ResourceFactory->LoadTexture("data/wood003.tga");
  g_Scene.music = std::make_unique<MusicTrack>("data/meditation.mid");
  g_Scene.music->Play();
  g_Scene.plankMesh = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*g_Scene.plankMesh, bridge::kPlankLength, bridge::kPlankThickness,
                   bridge::kPlankWidth, bridge::kPlankLength * kMeshTile,
                   bridge::kPlankThickness * kMeshTile, bridge::kPlankWidth * kMeshTile);
  RebuildBridge();
}

void Shutdown(int) {
  if (g_Scene.music) g_Scene.music->Stop();
  g_Scene = BridgeScene();
}

BridgeKeys ReadKeys() {
  BridgeKeys keys;
  keys.numpadPlus = IsKeyHeldActive(platform::Key::Add);
  keys.numpadMinus = IsKeyHeldActive(platform::Key::Subtract);
  keys.insert = IsKeyHeldActive(platform::Key::Insert);
  keys.del = IsKeyHeldActive(platform::Key::Delete);
  return keys;
}

void Tick(float dt, int, bool renderingDisabled) {
  g_Kernel->m_Profiler.Begin("Physics");
  // While the bridge is being reshaped it is rebuilt every frame and stands still.
  if (!AnyBridgeKeyHeld(ReadKeys())) {
    AdvanceSceneWorld(*g_Scene.world, scene_worlds::kBridge, dt, 0);
  }
  if (renderingDisabled) return;
  PickWhileHeld(g_Scene.pick, g_Scene.sceneCamera, g_Scene.bridge.planks,
                LastHitOnPlaneZ0(kPickRadius));
  g_Scene.wood->Bind();
  for (const RigidBody* plank : g_Scene.bridge.planks) DrawBody(*plank, *g_Scene.plankMesh);
  g_Scene.wood->Unbind();
  DrawPickLine(g_Scene.pick, g_Scene.bridge.planks);
}

void HandleInput(int) {
  if (ApplyBridgeKeys(BridgeShape, ReadKeys())) RebuildBridge();
  PullPickedBody(g_Scene.pick, g_Scene.bridge.planks, kPullFactor);
}

void SetCamera(const Camera& camera) {
  g_Scene.sceneCamera = camera;
}

void DrawOverlay() {
  DrawInstructionLines({{50, "Press +/- to change the bridge length"},
                        {30, "Press insert/delete to change number of planks"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"},
                        {110, "Hold left mouse on a plank to pull it"}});
  DrawText(kInstructionX, 130, "%d Planks", BridgeShape.PlankCount);
}

}  // namespace

const DemoScene kBridgeCallbacks = {Init, Shutdown, Tick, HandleInput, SetCamera, DrawOverlay};
