// Scene 2: hundreds of dominoes on a parquet floor in one of four layouts, and a ball the user
// rolls into them with the arrow keys.

#include <cmath>
#include <memory>
#include <vector>

#include "demo/builders/DominoBallControl.h"
#include "demo/builders/DominoWorld.h"
#include "demo/builders/Picking.h"
#include "demo/builders/SceneRandom.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/scenes/DominoModel.h"
#include "demo/scenes/SceneToolkit.h"
#include "demo/scenes/Scenes.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"
#include "render/Material.h"
#include "render/ResourceFactory.h"
#include "sound/MusicTrack.h"

float BallPosition[3] = {0.0f, 15.0f, 0.0f};

namespace {

constexpr int kRunMode = 1;
constexpr float kModelSize = 1.5f;
constexpr float kPickRadius = 1.0f;
constexpr float kPullFactor = 0.1f;
constexpr std::uint32_t kFaceSeed = 100;
constexpr float kGroundTile = 0.05f;
constexpr int kBallSubdivisions = 10;

std::unique_ptr<PhysicsWorld> g_World;
std::vector<RigidBody*> g_Dominoes;
DominoLayout g_Layout;
RigidBody* g_Ground = nullptr;
RigidBody* g_Ball = nullptr;
std::unique_ptr<DominoModel> g_Model;
std::unique_ptr<IndexedVertexArray> g_GroundMesh;
std::unique_ptr<VertexArray> g_BallMesh;
std::unique_ptr<Texture> g_Parquet;
std::unique_ptr<Texture> g_EnvironmentMap;
std::unique_ptr<MusicTrack> g_Music;
float g_BallColor[3] = {};
DominoBallControl g_BallControl;
PickState g_Pick;
Camera g_SceneCamera;

void BuildMeshes() {
  g_GroundMesh = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*g_GroundMesh, domino::kGroundSize, domino::kGroundHeight, domino::kGroundSize,
                   domino::kGroundSize * kGroundTile, domino::kGroundHeight * kGroundTile,
                   domino::kGroundSize * kGroundTile);
  g_BallMesh = std::make_unique<VertexArray>();
  g_BallMesh->MakeEllipsoid(domino::kBallRadius, kBallSubdivisions, kBallSubdivisions, 1.0f, 1.0f,
                            1.0f);
  g_BallMesh->Build();
}

void Init(int mode) {
  g_Music = std::make_unique<MusicTrack>("data/mozart_50.mid");
  g_Music->Play();
  g_Parquet = g_ResourceFactory->LoadTexture("data/parquet.tga");
  g_EnvironmentMap = g_ResourceFactory->LoadTexture("data/envmap.jpg");
  if (mode != kRunMode) return;

  g_World = CreateSceneWorld(scene_worlds::kDominoes);
  g_Model = std::make_unique<DominoModel>(kModelSize);
  g_Layout = MakeDominoLayout(DominoVariant);
  BallPosition[0] = g_Layout.ballX;
  BallPosition[1] = g_Layout.ballY;
  BallPosition[2] = g_Layout.ballZ;
  for (float& channel : g_BallColor) channel = RandomRange(0.0f, 1.0f);

  const DominoBodies bodies = BuildDominoBodies(*g_World, g_Layout);
  g_Ground = bodies.ground;
  g_Dominoes = bodies.pieces;
  g_Ball = bodies.ball;
  BuildMeshes();
}

void Shutdown(int mode) {
  if (mode == kRunMode) {
    g_World.reset();
    g_Ground = nullptr;
    g_Ball = nullptr;
    g_Model.reset();
    g_Dominoes.clear();
    g_Layout.pieces.clear();
    g_GroundMesh.reset();
    // A held pick must not carry its index over to the pieces of the next build.
    g_Pick.picked = -1;
  }
  if (g_Music) g_Music->Stop();
  g_Music.reset();
  g_Parquet.reset();
  g_EnvironmentMap.reset();
  g_BallMesh.reset();
}

void DrawDominoes() {
  // The same seed every frame gives every piece the same two faces every frame.
  SeedSceneRandom(kFaceSeed);
  for (RigidBody* piece : g_Dominoes) {
    const int lower = NextSceneRandom();
    const int upper = NextSceneRandom();
    MatrixScope placement(*piece);
    g_Model->Draw(upper, lower);
  }
}

void DrawBall() {
  Material ballMaterial = g_DefaultMaterial;
  ballMaterial.m_Diffuse.r = g_BallColor[0];
  ballMaterial.m_Diffuse.g = g_BallColor[1];
  ballMaterial.m_Diffuse.b = g_BallColor[2];
  ballMaterial.m_Emissive = Color(0.2f, 0.2f, 0.2f, ballMaterial.m_Emissive.a);
  g_Graphics->EnableEnvironmentMap();
  g_EnvironmentMap->Bind();
  ballMaterial.Apply();
  DrawBody(*g_Ball, *g_BallMesh);
  g_Graphics->DisableEnvironmentMap();
  g_EnvironmentMap->Unbind();
}

void Tick(float dt, int mode, bool renderingDisabled) {
  if (mode != kRunMode) return;
  AdvanceSceneWorld(*g_World, scene_worlds::kDominoes, dt, 0);
  if (renderingDisabled) return;
  if (IsLeftButtonHeld()) {
    PickBody(g_Pick, g_SceneCamera, g_Dominoes, kPickRadius);
  } else {
    g_Pick.picked = -1;
  }
  g_Parquet->Bind();
  DrawBody(*g_Ground, *g_GroundMesh);
  g_Parquet->Unbind();
  DrawDominoes();
  DrawBall();
  DrawPickLine(g_Pick, g_Dominoes);
  g_Ball->GetPosition(BallPosition[0], BallPosition[1], BallPosition[2]);
}

void HandleInput(int mode) {
  if (mode != kRunMode || g_Dominoes.empty()) return;
  DominoBallKeys keys;
  keys.up = IsKeyHeldActive(platform::Key::Up);
  keys.down = IsKeyHeldActive(platform::Key::Down);
  keys.left = IsKeyHeldActive(platform::Key::Left);
  keys.right = IsKeyHeldActive(platform::Key::Right);
  keys.jumpHeld = IsKeyHeldActive(platform::Key::Space);
  keys.jumpReleased = IsKeyReleasedActive(platform::Key::Space);
  keys.stop = IsKeyHeldActive(platform::Key::F);
  g_BallControl.Apply(*g_Ball, g_SceneCamera.m_Forward.x, g_SceneCamera.m_Forward.z, keys);
  PullPickedBody(g_Pick, g_Dominoes, kPullFactor);
}

void SetCamera(const Camera& camera) {
  g_SceneCamera = camera;
}

void DrawOverlay() {
  DrawInstructionLines({{30, "Press Space to make the ball jump"},
                        {50, "Use arrow keys to move the ball"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"},
                        {110, "Press W,A,S,D to move the camera"}});
  DrawText(kInstructionX, 150, "%d Domino pieces", static_cast<int>(g_Dominoes.size()));
  DrawInstructionLines({{130, "Press F to stop the ball"}});
}

}  // namespace

const DemoScene kDominoesCallbacks = {Init, Shutdown, Tick, HandleInput, SetCamera, DrawOverlay};
