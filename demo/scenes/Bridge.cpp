// Scene 4: a rope bridge of wooden planks joined edge to edge by hinges and pinned at both ends;
// the user changes its length and its number of planks and pulls single planks with the mouse.

#include <algorithm>
#include <memory>
#include <vector>

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/BridgeBuilder.h"
#include "demo/builders/Picking.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/SceneToolkit.h"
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
  PhysicsWorld* world = nullptr;  // the host's
  BridgeBodies bridge;
  std::unique_ptr<IndexedVertexArray> plankMesh;
  std::unique_ptr<Texture> wood;
  std::unique_ptr<MusicTrack> music;
};

BridgeScene g_Scene;

void RebuildBridge() {
  g_Scene.bridge = BridgeBodies();
  g_Scene.world = &g_SceneHost->CreateWorld();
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
  // A headless run has no kernel.
  if (g_Kernel) g_Kernel->m_Profiler.Begin("Physics");
  // While the bridge is being reshaped it is rebuilt every frame and stands still.
  if (!AnyBridgeKeyHeld(ReadKeys())) {
    g_SceneHost->AdvanceWorld(dt);
  }
  if (renderingDisabled) return;
  PickWhileHeld(g_SceneHost->Pick(), g_SceneHost->SceneCamera(), g_Scene.bridge.planks,
                LastHitOnPlaneZ0(kPickRadius));
  g_Scene.wood->Bind();
  for (const RigidBody* plank : g_Scene.bridge.planks) DrawBody(*plank, *g_Scene.plankMesh);
  g_Scene.wood->Unbind();
  DrawPickLine(g_SceneHost->Pick(), g_Scene.bridge.planks);
}

void HandleInput(int) {
  if (ApplyBridgeKeys(BridgeShape, ReadKeys())) RebuildBridge();
  PullPickedBody(g_SceneHost->Pick(), g_Scene.bridge.planks, kPullFactor);
}

void DrawOverlay() {
  DrawInstructionLines({{50, "Press +/- to change the bridge length"},
                        {30, "Press insert/delete to change number of planks"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"},
                        {110, "Hold left mouse on a plank to pull it"}});
  DrawText(kInstructionX, 130, "%d Planks", BridgeShape.PlankCount);
}

// The headless run: the bridge sags under gravity; from frame 300 the left button holds its
// middle plank, which hangs a little below the middle of the starting view, and the mouse drags
// it up for a while, then lets go at frame 600.
constexpr int kScriptPullStart = 300;
constexpr int kScriptPullEnd = 600;
constexpr int kScriptViewMiddleX = 320;
constexpr int kScriptMiddlePlankY = 220;
constexpr int kScriptDragPixels = 100;

void ConfigureScript(int) {
  BridgeShape = BridgeSettings{};
}

void PlayScript(int frame, FrameInput& input) {
  const bool held = frame >= kScriptPullStart && frame < kScriptPullEnd;
  input.leftButton = held ? 1 : 0;
  input.mouseX = kScriptViewMiddleX;
  input.mouseY =
      kScriptMiddlePlankY + (held ? std::min(frame - kScriptPullStart, kScriptDragPixels) : 0);
}

int ScriptSize() {
  return static_cast<int>(g_Scene.bridge.planks.size());
}

// How far the lowest plank hangs below the pinned ends.
float Sag() {
  const ArcPoint& start = g_Scene.bridge.arc.front();
  float lowest = -start.y;
  for (const RigidBody* plank : g_Scene.bridge.planks)
    lowest = std::min(lowest, plank->m_Position.y);
  return -start.y - lowest;
}

SceneFigures ScriptFigures() {
  return {{"hinges", static_cast<double>(g_Scene.bridge.hinges.size())},
          {"sag", Sag()},
          {"widest_hinge_gap", WidestHingeGap(g_Scene.bridge)}};
}

const SceneScript kScript{
    "[--steps S]  the bridge sags, then the plank in the middle of the view is dragged up and "
    "let go",
    1000,
    ConfigureScript,
    PlayScript,
    ScriptSize,
    ScriptFigures,
    nullptr};

SceneRow BridgeRow() {
  SceneRow row{
      4,
      "bridge",
      "Bridge",
      {40005},
      nullptr,
      "numpad +/- change the length, Insert/Delete the planks; left mouse button drags a plank",
      {-9.8f, 0, SceneWorldSettings::Sleeping::kWorldDefault, WorldAdvance::kStep},
      {Init, Shutdown, Tick, HandleInput, nullptr, DrawOverlay}};
  row.menuPlace = 2;
  row.script = &kScript;
  return row;
}

const SceneRegistration kRegistration(BridgeRow());

}  // namespace
