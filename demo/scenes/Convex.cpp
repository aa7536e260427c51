// Scene 10: twenty random convex hulls of tapered cylinders fall from a grid onto a grass
// ground and tumble; the mouse pulls them about.

#include <memory>
#include <vector>

#include "demo/builders/ConvexHulls.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/scenes/SceneToolkit.h"
#include "demo/scenes/Scenes.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "platform/Clock.h"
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
  std::unique_ptr<PhysicsWorld> world;
  ConvexBodies bodies;
  std::vector<std::unique_ptr<VertexArray>> meshes;
  std::unique_ptr<IndexedVertexArray> groundMesh;
  std::unique_ptr<Texture> grass;
  std::unique_ptr<Texture> environmentMap;
  PickState pick;
  Camera sceneCamera;
};

ConvexState g_State;

void Init(int) {
  g_State.grass = g_ResourceFactory->LoadTexture("data/ggfol.jpg");
  g_State.environmentMap = g_ResourceFactory->LoadTexture("data/envmap.jpg");
  g_State.world = CreateSceneWorld(scene_worlds::kConvex);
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
  AdvanceSceneWorld(*g_State.world, scene_worlds::kConvex, kSceneTimeStep,
                    platform::GetTickCountMs());
  g_State.grass->Bind();
  DrawBody(*g_State.bodies.ground, *g_State.groundMesh);
  g_State.grass->Unbind();
  DrawHulls();
  PickWhileHeld(g_State.pick, g_State.sceneCamera, g_State.bodies.hulls, NearestHit(kPickRadius));
  DrawPickLine(g_State.pick, g_State.bodies.hulls);
}

void HandleInput(int) {
  PullPickedBody(g_State.pick, g_State.bodies.hulls, kPullFactor);
}

void SetCamera(const Camera& camera) {
  g_State.sceneCamera = camera;
}

void DrawOverlay() {
  DrawInstructionLines({{70, "Hold right mouse to pickup Objects"}});
  DrawText(kInstructionX, 90, "Number of convex shapes %d",
           static_cast<int>(g_State.meshes.size()));
}

}  // namespace

const DemoScene kConvexCallbacks = {Init, Shutdown, Tick, HandleInput, SetCamera, DrawOverlay};
