// Scene 10: twenty random convex hulls of tapered cylinders fall from a grid onto a grass
// ground and tumble; the mouse pulls them about.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/ConvexHulls.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/SceneToolkit.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"

namespace {

constexpr float kPickRadius = 2.0f;
constexpr float kPullFactor = 0.1f;
constexpr float kGroundTiles = 3.0f;

// Everything a build of the scene holds. Members are released in declaration order when the
// state is reset, so the world (and its bodies) goes before the meshes and the textures.
struct ConvexState {
  PhysicsWorld* world = nullptr;  // the host's
  ConvexBodies bodies;
  std::vector<std::unique_ptr<VertexArray>> meshes;
  std::unique_ptr<IndexedVertexArray> groundMesh;
  std::unique_ptr<Texture> grass;
  std::unique_ptr<Texture> environmentMap;
};

ConvexState g_State;

void Init(int) {
  g_State.grass = g_ResourceFactory->LoadTexture("data/ggfol.jpg");
  g_State.environmentMap = g_ResourceFactory->LoadTexture("data/envmap.jpg");
  g_State.world = &g_SceneHost->CreateWorld();
  g_State.bodies = BuildConvexBodies(*g_State.world, g_State.meshes);
  for (const auto& mesh : g_State.meshes) mesh->Build();
  g_State.groundMesh = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*g_State.groundMesh, convex::kGroundSize, convex::kGroundHeight,
                   convex::kGroundSize, kGroundTiles, kGroundTiles, kGroundTiles);
}

void Shutdown(int) {
  g_State = ConvexState();
}

void DrawHulls() {
  g_Graphics->EnableEnvironmentMap();
  g_State.environmentMap->Bind();
  for (size_t i = 0; i < g_State.meshes.size(); ++i) {
    DrawBody(*g_State.bodies.hulls[i], *g_State.meshes[i]);
  }
  g_Graphics->DisableEnvironmentMap();
  g_State.environmentMap->Unbind();
}

// Draws even with "No Rendering" checked: the scene ignores the mode and that flag.
void Tick(float, int, bool) {
  g_SceneHost->AdvanceWorld(kSceneTimeStep);
  g_State.grass->Bind();
  DrawBody(*g_State.bodies.ground, *g_State.groundMesh);
  g_State.grass->Unbind();
  DrawHulls();
  PickWhileHeld(g_SceneHost->Pick(), g_SceneHost->SceneCamera(), g_State.bodies.hulls,
                NearestHit(kPickRadius));
  DrawPickLine(g_SceneHost->Pick(), g_State.bodies.hulls);
}

void HandleInput(int) {
  PullPickedBody(g_SceneHost->Pick(), g_State.bodies.hulls, kPullFactor);
}

void DrawOverlay() {
  DrawInstructionLines({{70, "Hold left mouse to pickup Objects"}});
  DrawText(kInstructionX, 90, "Number of convex shapes %d",
           static_cast<int>(g_State.meshes.size()));
}

// The headless run: the twenty hulls fall from their grid and tumble to rest; nobody touches
// them.
void ConfigureScript(int) {}

void PlayScript(int, FrameInput&) {}

int ScriptSize() {
  return static_cast<int>(g_State.bodies.hulls.size());
}

SceneFigures ScriptFigures() {
  float lowest = g_State.bodies.hulls.front()->m_Position.y;
  float fastest = 0.0f;
  for (const RigidBody* hull : g_State.bodies.hulls) {
    lowest = std::min(lowest, hull->m_Position.y);
    fastest = std::max(fastest, std::sqrt(LengthSq(hull->m_LinearVelocity)));
  }
  return {{"lowest_y", lowest}, {"fastest", fastest}};
}

const SceneScript kScript{"[--steps S]  the twenty hulls fall from their grid and come to rest",
                          1000,
                          ConfigureScript,
                          PlayScript,
                          ScriptSize,
                          ScriptFigures,
                          nullptr};

SceneRow ConvexRow() {
  SceneRow row{10,
               "convex",
               "Convex",
               {40030},
               nullptr,
               "left mouse button drags a hull",
               {-9.8f, 50, SceneWorldSettings::Sleeping::kDisabled, WorldAdvance::kUpdate},
               {Init, Shutdown, Tick, HandleInput, nullptr, DrawOverlay}};
  row.menuPlace = 6;
  row.script = &kScript;
  return row;
}

const SceneRegistration kRegistration(ConvexRow());

}  // namespace
