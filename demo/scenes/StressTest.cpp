// Scene 5: a walled pen on a huge ground; while Space is held a random sphere or box drops into
// it every frame, so the world grows as fast as the user wants.

#include <cmath>
#include <memory>
#include <vector>

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/StressPen.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/SceneToolkit.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"
#include "sound/MusicTrack.h"

namespace {

constexpr float kPullFactor = 13.0f;
// Texture repeats per unit of a pen box's size.
constexpr float kPenTilesPerUnit = 0.02f;
constexpr int kSphereSubdivisions = 10;

// Everything a build of the scene holds. Members are released in declaration order when the
// state is reset, so the world (and its bodies) goes before the meshes and the media.
struct StressTestState {
  PhysicsWorld* world = nullptr;  // the host's
  std::vector<RigidBody*> pen;
  DroppedBodies dropped;
  std::vector<std::unique_ptr<IndexedVertexArray>> penMeshes;
  std::vector<std::unique_ptr<Drawable>> droppedMeshes;
  std::unique_ptr<Texture> stone;
  std::unique_ptr<Texture> grass;
  std::unique_ptr<Texture> environmentMap;
  std::unique_ptr<MusicTrack> music;
};

StressTestState g_State;

// Keeps the order of StressPenBoxes, because DrawPen pairs meshes with bodies by index. Tile
// counts grow with the box, so the texture keeps its scale: a side of 100 units gets 100 * 0.02 =
// 2 repeats.
void BuildPenMeshes() {
  for (const GroundBox& box : StressPenBoxes()) {
    auto mesh = std::make_unique<IndexedVertexArray>();
    BuildTexturedBox(*mesh, box.sizeX, box.sizeY, box.sizeZ, box.sizeX * kPenTilesPerUnit,
                     box.sizeY * kPenTilesPerUnit, box.sizeZ * kPenTilesPerUnit);
    g_State.penMeshes.push_back(std::move(mesh));
  }
}

// The sphere needs its own Build call, while BuildTexturedBox already ends with one. Both meshes
// are returned as Drawable, so the drawing loop need not know the kind.
std::unique_ptr<Drawable> MakeDropMesh(const DropRecord& record) {
  if (record.kind == DropKind::kSphere) {
    auto sphere = std::make_unique<VertexArray>();
    sphere->MakeEllipsoid(record.radius, kSphereSubdivisions, kSphereSubdivisions, 1.0f, 1.0f,
                          1.0f);
    sphere->Build();
    return sphere;
  }
  auto box = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*box, record.sizeX, record.sizeY, record.sizeZ, 1.0f, 1.0f, 1.0f);
  return box;
}

// The body comes first because the mesh is shaped from the newest record. Each call adds one mesh,
// which keeps droppedMeshes in step with the bodies.
void DropOneBody() {
  DropBody(*g_State.world, g_State.dropped);
  g_State.droppedMeshes.push_back(MakeDropMesh(g_State.dropped.records.back()));
}

void Init(int mode) {
  g_State.music = std::make_unique<MusicTrack>("data/mozart.mid");
  g_State.music->Play();
  g_State.stone = g_ResourceFactory->LoadTexture("data/stone04a.jpg");
  g_State.grass = g_ResourceFactory->LoadTexture("data/ggfol.jpg");
  g_State.environmentMap = g_ResourceFactory->LoadTexture("data/envmap.jpg");
  if (mode != kSceneModeRun) return;
  g_State.world = &g_SceneHost->CreateWorld();
  g_State.pen = BuildStressPen(*g_State.world);
  BuildPenMeshes();
  RestartStressDrops();
}

void Shutdown(int) {
  // The music is null if Init has not run since the last reset.
  if (g_State.music) g_State.music->Stop();
  // One reset leaves nothing behind for the next build (the host drops the pick).
  g_State = StressTestState();
}

// Boxes below kGroundBoxIndex are drawn in stone and the one at that index in grass, so the ground
// box must keep its place in the list.
void DrawPen() {
  g_State.stone->Bind();
  for (int i = 0; i < stress::kGroundBoxIndex; ++i) {
    DrawBody(*g_State.pen[i], *g_State.penMeshes[i]);
  }
  g_State.grass->Bind();
  DrawBody(*g_State.pen[stress::kGroundBoxIndex], *g_State.penMeshes[stress::kGroundBoxIndex]);
  g_State.grass->Unbind();
}

void DrawDroppedBodies() {
  const DroppedBodies& dropped = g_State.dropped;
  for (size_t i = 0; i < dropped.bodies.size(); ++i) {
    const DropRecord& record = dropped.records[i];
    const float color[3] = {record.red, record.green, record.blue};
    DrawSphereMappedBody(*dropped.bodies[i], *g_State.droppedMeshes[i], *g_State.environmentMap,
                         color);
  }
}

void Tick(float dt, int mode, bool renderingDisabled) {
  if (mode != kSceneModeRun) return;
  g_SceneHost->AdvanceWorld(dt);
  if (renderingDisabled) return;
  PickRule rule;
  rule.radii = &g_State.dropped.pickRadii;
  PickWhileHeld(g_SceneHost->Pick(), g_SceneHost->SceneCamera(), g_State.dropped.bodies, rule);
  DrawPen();
  DrawPickLine(g_SceneHost->Pick(), g_State.dropped.bodies);
  DrawDroppedBodies();
  if (IsKeyHeldActive(platform::Key::Space)) DropOneBody();
}

void HandleInput(int mode) {
  if (mode != kSceneModeRun) return;
  PullPickedBody(g_SceneHost->Pick(), g_State.dropped.bodies, kPullFactor);
}

void DrawOverlay() {
  DrawInstructionLines({{30, "Press Space to drop a random body"},
                        {50, "Use mouse wheel to zoom in out"},
                        {70, "Hold right mouse button to change camera"}});
  DrawText(kInstructionX, 90, "%d Objects", static_cast<int>(g_State.dropped.bodies.size()));
}

// The headless run: Space is held for the first N frames (600), so one of the scene's random
// bodies drops into the pen each frame; then the heap settles for 300 frames.
constexpr int kScriptDefaultDrops = 600;
// Half the span inside the outer walls: a body beyond it has gone over them onto the big ground.
constexpr float kOuterRingInside = stress::kPenWidth;

int g_ScriptDrops = kScriptDefaultDrops;

void ConfigureScript(int n) {
  g_ScriptDrops = n > 0 ? n : kScriptDefaultDrops;
}

void PlayScript(int frame, FrameInput& input) {
  input.Hold(platform::Key::Space, frame < g_ScriptDrops);
}

int ScriptSize() {
  return static_cast<int>(g_State.dropped.bodies.size());
}

SceneFigures ScriptFigures() {
  int overTheWalls = 0;
  for (const RigidBody* body : g_State.dropped.bodies) {
    overTheWalls += std::fabs(body->m_Position.x) > kOuterRingInside ||
                    std::fabs(body->m_Position.z) > kOuterRingInside;
  }
  return {{"over_the_walls", overTheWalls}};
}

const SceneScript kScript{
    "[--n N] [--steps S]  Space held for N frames (600) drops N random bodies, then they settle",
    kScriptDefaultDrops + 300,
    ConfigureScript,
    PlayScript,
    ScriptSize,
    ScriptFigures,
    nullptr};

SceneRow StressTestRow() {
  SceneRow row{5,
               "stress",
               "Stress test",
               {40006},
               nullptr,
               "Space held drops a random body every frame; left mouse button drags a body",
               {-90.8f, 15, SceneWorldSettings::Sleeping::kEnabled, WorldAdvance::kStep},
               {Init, Shutdown, Tick, HandleInput, nullptr, DrawOverlay}};
  row.menuPlace = 3;
  row.script = &kScript;
  return row;
}

const SceneRegistration kRegistration(StressTestRow());

}  // namespace
