// Scene 7: a first-person walk through our level; Space throws spheres, boxes and hulls that
// bounce off its walls and floors.

#include <deque>
#include <memory>

#include "demo/builders/BodyMatrix.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/SquashWorld.h"
#include "demo/scenes/SceneToolkit.h"
#include "demo/scenes/Scenes.h"
#include "level/BspMap.h"
#include "level/LevelWalker.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "platform/Clock.h"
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
  std::unique_ptr<PhysicsWorld> world;
  std::unique_ptr<LevelWalker> walker;
  SquashShapes shapes;
  std::deque<std::unique_ptr<VertexArray>> meshes;  // parallel to the shapes, oldest first
  Camera sceneCamera;
};

SquashScene g_Scene;
// The throw interval counts from the first frame this scene ever handled.
SquashThrowClock g_ThrowClock;

// Built aside and kept only when complete: a level that fails to load leaves nothing behind (the
// map is gone before the session ends).
void Init(int) {
  SquashScene scene;
  scene.world = CreateSceneWorld(scene_worlds::kSquash);
  scene.levelMesh.reset(CreateTriangleMesh());
  scene.map = std::make_unique<BspMap>();
  scene.map->Load("maps/level.bsp");
  scene.walker = std::make_unique<LevelWalker>();
  scene.walker->Attach(scene.map.get());
  scene.walker->m_FallSpeed = kFallSpeed;
  BspMap& map = *scene.map;
  AddSquashLevel(*scene.world, *scene.levelMesh,
                 [&map](MeshGeometry& mesh) { map.AddPolygonsToMesh(mesh); });
  g_Scene = std::move(scene);
}

void Shutdown(int) {
  g_Scene.meshes.clear();
  g_Scene.shapes.Clear();
  g_Scene.world.reset();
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
  const std::uint32_t now = platform::GetTickCountMs();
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
  AdvanceSceneWorld(*g_Scene.world, scene_worlds::kSquash, kStep, 0);
  if (renderingDisabled) return;
  LevelWalker& walker = *g_Scene.walker;
  walker.Move(kWalkSpeed);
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

void SetCamera(const Camera& camera) {
  g_Scene.sceneCamera = camera;
}

void DrawOverlay() {
  DrawInstructionLines({{90, "Press Space to throw a random shape"},
                        {110, "use the mouse and cursor keys to navigate in the room"}});
}

}  // namespace

const DemoScene kSquashCallbacks = {Init, Shutdown, Tick, HandleInput, SetCamera, DrawOverlay};
