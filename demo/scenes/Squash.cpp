// Scene 7: a first-person walk through our level; Space throws spheres, boxes and hulls that
// bounce off its walls and floors.

#include <deque>
#include <memory>

#include "demo/PointerHold.h"
#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/BodyMatrix.h"
#include "demo/builders/SquashWorld.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/SceneToolkit.h"
#include "level/BspMap.h"
#include "level/LevelSource.h"
#include "level/LevelWalker.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"

namespace {

constexpr float kStep = 0.01f;
constexpr float kWalkSpeed = 2.1f;
constexpr float kFallSpeed = 0.7f;
constexpr float kAxesLength = 4.0f;

Vec3 ToVec3(const Vector3& v) {
  return {v.x, v.y, v.z};
}

// Declared so that destruction goes world before the level mesh it collides with, walker before
// the map it walks.
struct SquashScene {
  std::unique_ptr<MeshGeometry> levelMesh;
  std::unique_ptr<BspMap> map;
  PhysicsWorld* world = nullptr;  // the host's
  std::unique_ptr<LevelWalker> walker;
  SquashShapes shapes;
  std::deque<std::unique_ptr<VertexArray>> meshes;  // parallel to the shapes, oldest first
  bool leftWasHeld = false;  // the left button in the last frame, for the click that takes the
                             // pointer
};

SquashScene g_Scene;
// The throw interval counts from the first frame this scene ever handled.
SquashThrowClock g_ThrowClock;

// Built aside and kept only when complete: a level that fails to load leaves nothing behind (the
// map is gone before the session ends).
void Init(int) {
  SquashScene scene;
  scene.world = &g_SceneHost->CreateWorld();
  scene.levelMesh.reset(CreateTriangleMesh());
  scene.map = std::make_unique<BspMap>();
  scene.map->Load(g_LevelSource.m_Map.c_str());
  scene.walker = std::make_unique<LevelWalker>();
  scene.walker->Attach(scene.map.get());
  scene.walker->m_FallSpeed = kFallSpeed;
  BspMap& map = *scene.map;
  AddSquashLevel(*scene.world, *scene.levelMesh,
                 [&map](MeshGeometry& mesh) { map.AddPolygonsToMesh(mesh); });
  g_Scene = std::move(scene);
}

void Shutdown(int) {
  ReleasePointer();
  g_Scene.meshes.clear();
  g_Scene.shapes.Clear();
  g_Scene.world = nullptr;
  g_Scene.levelMesh.reset();
  g_Scene.walker.reset();
  g_Scene.map.reset();
}

// Into the renderer's buffers; a box has its index buffer too (IndexedVertexArray::Build hides,
// not overrides, VertexArray::Build).
void BuildMesh(VertexArray& mesh) {
  if (auto* indexed = dynamic_cast<IndexedVertexArray*>(&mesh)) {
    indexed->Build();
  } else {
    mesh.Build();
  }
}

void HandleInput(int) {
  const bool leftHeld = IsLeftButtonHeld();
  HoldPointerOnClick(g_Scene.leftWasHeld, leftHeld);
  g_Scene.leftWasHeld = leftHeld;
  const std::uint32_t now = g_SceneHost->ClockMs();
  if (!g_ThrowClock.Frame(IsKeyHeldActive(platform::Key::Space), now)) return;
  if (g_Scene.shapes.MakeRoom(*g_Scene.world)) g_Scene.meshes.pop_front();
  const SquashShape shape = ChooseSquashShape(now);
  const Camera& view = g_Scene.walker->m_Camera;
  SquashThrow thrown = ThrowSquashShape(*g_Scene.world, shape, ToVec3(view.m_Eye),
                                        ToVec3(view.m_Forward), ToVec3(view.m_Up));
  BuildMesh(*thrown.mesh);
  g_Scene.meshes.push_back(std::move(thrown.mesh));
  g_Scene.shapes.Add(thrown.body);
}

void Tick(float, int, bool renderingDisabled) {
  g_SceneHost->AdvanceWorld(kStep);
  if (renderingDisabled) return;
  LevelWalker& walker = *g_Scene.walker;
  // The view turns only in a frame that holds the pointer: reaching for the menu bar or another
  // window must not turn it.
  walker.m_MouseTurns = g_SceneHost->Input().pointerHeld;
  walker.Move(kWalkSpeed, IsKeyHeldActive);
  walker.m_Camera.Apply();
  g_Graphics->UpdateFrustum();
  g_Graphics->DisableLighting();
  g_Scene.map->Draw(walker.m_Camera);
  g_Graphics->EnableLighting();
  g_Graphics->DrawAxes(kAxesLength);
  for (std::size_t i = 0; i < g_Scene.shapes.Bodies().size(); ++i) {
    float matrix[16];
    GetBodyMatrix(*g_Scene.shapes.Bodies()[i], matrix);
    DrawWithMatrix(matrix, *g_Scene.meshes[i]);
  }
}

void DrawOverlay() {
  DrawInstructionLines({{90, "Press Space to throw a random shape"},
                        {110, "use the mouse and cursor keys to navigate in the room"},
                        {130, g_SceneHost->Input().pointerHeld
                                  ? "Press Escape to let the mouse go"
                                  : "Click in the view to look around with the mouse"}});
}

// The headless run: from the level's first start location Space is held, throwing a random shape
// whenever the scene's interval lets it.
void ConfigureScript(int) {
  g_ThrowClock = SquashThrowClock();
}

void PlayScript(int, FrameInput& input) {
  input.Hold(platform::Key::Space);
}

int ScriptSize() {
  return static_cast<int>(g_Scene.shapes.Bodies().size());
}

// Shapes whose centre left the level's bounds (fell through a floor or out of a wall).
int CountOutside() {
  const BspModel& level = g_Scene.map->m_Models.front();
  int outside = 0;
  for (const RigidBody* body : g_Scene.shapes.Bodies()) {
    const float p[3] = {body->m_Position.x, body->m_Position.y, body->m_Position.z};
    for (int a = 0; a < 3; ++a) {
      if (!(p[a] >= level.m_Mins[a] && p[a] <= level.m_Maxs[a])) {
        ++outside;
        break;
      }
    }
  }
  return outside;
}

SceneFigures ScriptFigures() {
  return {{"outside_level", CountOutside()}};
}

const SceneScript kScript{
    "[--steps S]  Space held from the level's first start: a shape thrown whenever the scene "
    "lets it",
    3000,
    ConfigureScript,
    PlayScript,
    ScriptSize,
    ScriptFigures,
    nullptr};

SceneRow SquashRow() {
  SceneRow row{
      7,
      "squash",
      "Squash",
      {40031},
      nullptr,
      "a click in the view lets the mouse turn it until Escape, the menu bar or another window "
      "takes the mouse back; W/A/S/D or the arrow keys walk, R/F rise and sink, Space throws a "
      "random shape",
      {-300.8f, 20, SceneWorldSettings::Sleeping::kDisabled, WorldAdvance::kStep},
      {Init, Shutdown, Tick, HandleInput, nullptr, DrawOverlay}};
  row.menuPlace = 7;
  row.script = &kScript;
  return row;
}

const SceneRegistration kRegistration(SquashRow());

}  // namespace
