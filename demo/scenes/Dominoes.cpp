// Scene 2: hundreds of dominoes on a parquet floor in one of four layouts, and a ball the user
// rolls into them with the arrow keys.

#include <memory>
#include <vector>

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/DominoBallControl.h"
#include "demo/builders/DominoWorld.h"
#include "demo/builders/Picking.h"
#include "demo/builders/SceneRandom.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/DominoModel.h"
#include "demo/toolkit/SceneToolkit.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"
#include "sound/MusicTrack.h"

// Set from the layout in Init and refreshed at the end of each drawn Tick; writing to it does not
// move the ball.
float BallPosition[3] = {0.0f, 15.0f, 0.0f};

// 0 at start: the first build at start-up lays out the rings.
int DominoVariant = 0;

namespace {

constexpr float kModelSize = 1.5f;
constexpr float kPickRadius = 1.0f;
constexpr float kPullFactor = 0.1f;
constexpr std::uint32_t kFaceSeed = 100;
constexpr float kGroundTile = 0.05f;
constexpr int kBallSubdivisions = 10;

// Everything a build of the scene holds. Members are released in declaration order when the
// state is reset, so the world (and its bodies) goes before the media.
struct DominoesState {
  PhysicsWorld* world = nullptr;  // the host's
  std::vector<RigidBody*> dominoes;
  DominoLayout layout;
  RigidBody* ground = nullptr;
  RigidBody* ball = nullptr;
  std::unique_ptr<DominoModel> model;
  std::unique_ptr<IndexedVertexArray> groundMesh;
  std::unique_ptr<VertexArray> ballMesh;
  std::unique_ptr<Texture> parquet;
  std::unique_ptr<Texture> environmentMap;
  std::unique_ptr<MusicTrack> music;
  float ballColor[3] = {};
  DominoBallControl ballControl;
};

DominoesState g_State;

void BuildMeshes() {
  g_State.groundMesh = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*g_State.groundMesh, domino::kGroundSize, domino::kGroundHeight,
                   domino::kGroundSize, domino::kGroundSize * kGroundTile,
                   domino::kGroundHeight * kGroundTile, domino::kGroundSize * kGroundTile);
  g_State.ballMesh = std::make_unique<VertexArray>();
  g_State.ballMesh->MakeEllipsoid(domino::kBallRadius, kBallSubdivisions, kBallSubdivisions, 1.0f,
                                  1.0f, 1.0f);
  g_State.ballMesh->Build();
}

void Init(int mode) {
  g_State.music = std::make_unique<MusicTrack>("data/mozart_50.mid");
  g_State.music->Play();
  g_State.parquet = g_ResourceFactory->LoadTexture("data/parquet.tga");
  g_State.environmentMap = g_ResourceFactory->LoadTexture("data/envmap.jpg");
  if (mode != kSceneModeRun) return;

  g_State.world = &g_SceneHost->CreateWorld();
  g_State.model = std::make_unique<DominoModel>(kModelSize);
  g_State.layout = MakeDominoLayout(DominoVariant);
  BallPosition[0] = g_State.layout.ballX;
  BallPosition[1] = g_State.layout.ballY;
  BallPosition[2] = g_State.layout.ballZ;
  for (float& channel : g_State.ballColor) channel = RandomRange(0.0f, 1.0f);

  const DominoBodies bodies = BuildDominoBodies(*g_State.world, g_State.layout);
  g_State.ground = bodies.ground;
  g_State.dominoes = bodies.pieces;
  g_State.ball = bodies.ball;
  BuildMeshes();
}

void Shutdown(int) {
  // Null until Init has made it and again after a reset.
  if (g_State.music) g_State.music->Stop();
  // One reset leaves nothing behind for the next build (the host drops the pick).
  g_State = DominoesState();
}

void DrawDominoes() {
  // The same seed every frame gives every piece the same two faces every frame.
  SeedSceneRandom(kFaceSeed);
  for (RigidBody* piece : g_State.dominoes) {
    // Two separate statements fix which number becomes the lower face; as arguments of one call
    // their order would be left to the compiler. Draw takes each modulo 7, so 9 shows the two.
    const int lower = NextSceneRandom();
    const int upper = NextSceneRandom();
    // Ends with each pass, so one piece's matrix does not carry over into the next.
    MatrixScope placement(*piece);
    g_State.model->Draw(upper, lower);
  }
}

void Tick(float dt, int mode, bool renderingDisabled) {
  if (mode != kSceneModeRun) return;
  g_SceneHost->AdvanceWorld(dt);
  if (renderingDisabled) return;
  PickWhileHeld(g_SceneHost->Pick(), g_SceneHost->SceneCamera(), g_State.dominoes,
                NearestHit(kPickRadius));
  g_State.parquet->Bind();
  DrawBody(*g_State.ground, *g_State.groundMesh);
  g_State.parquet->Unbind();
  DrawDominoes();
  DrawSphereMappedBody(*g_State.ball, *g_State.ballMesh, *g_State.environmentMap,
                       g_State.ballColor);
  DrawPickLine(g_SceneHost->Pick(), g_State.dominoes);
  g_State.ball->GetPosition(BallPosition[0], BallPosition[1], BallPosition[2]);
}

void HandleInput(int mode) {
  if (mode != kSceneModeRun || g_State.dominoes.empty()) return;
  DominoBallKeys keys;
  keys.up = IsKeyHeldActive(platform::Key::Up);
  keys.down = IsKeyHeldActive(platform::Key::Down);
  keys.left = IsKeyHeldActive(platform::Key::Left);
  keys.right = IsKeyHeldActive(platform::Key::Right);
  keys.jumpHeld = IsKeyHeldActive(platform::Key::Space);
  keys.jumpReleased = IsKeyReleasedActive(platform::Key::Space);
  keys.stop = IsKeyHeldActive(platform::Key::F);
  const Vector3& forward = g_SceneHost->SceneCamera().m_Forward;
  g_State.ballControl.Apply(*g_State.ball, forward.x, forward.z, keys);
  PullPickedBody(g_SceneHost->Pick(), g_State.dominoes, kPullFactor);
}

void DrawOverlay() {
  DrawInstructionLines({{30, "Press Space to make the ball jump"},
                        {50, "Use arrow keys to move the ball"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"},
                        {110, "Hold left mouse to drag a piece"}});
  DrawText(kInstructionX, 150, "%d Domino pieces", static_cast<int>(g_State.dominoes.size()));
  DrawInstructionLines({{130, "Press F to stop the ball"}});
}

// The headless run: the ball drops to the ground, then the up arrow is held and the ball rolls
// along the starting camera's heading into the pieces (and on over the floor's far edge).
constexpr int kScriptLandingFrames = 400;

void ConfigureScript(int) {}

void PlayScript(int frame, FrameInput& input) {
  input.Hold(platform::Key::Up, frame >= kScriptLandingFrames);
}

int ScriptSize() {
  return static_cast<int>(g_State.dominoes.size());
}

SceneFigures ScriptFigures() {
  return {{"variant", DominoVariant}, {"toppled", CountToppledPieces(g_State.dominoes)}};
}

bool LeavesByDesign(const RigidBody& body) {
  return &body == g_State.ball;
}

const SceneScript kScript{"[--variant N] [--steps S]  the ball lands, then rolls into the pieces",
                          1000,
                          ConfigureScript,
                          PlayScript,
                          ScriptSize,
                          ScriptFigures,
                          LeavesByDesign};

SceneRow DominoesRow() {
  SceneRow row{
      2,
      "dominoes",
      "Dominoes",
      {40015, 40012, 40013, 40016},
      &DominoVariant,
      "arrow keys roll the ball, Space makes it jump, F stops it; left mouse button drags a piece",
      {-9.8f, 15, SceneWorldSettings::Sleeping::kEnabled, WorldAdvance::kStep},
      {Init, Shutdown, Tick, HandleInput, nullptr, DrawOverlay}};
  row.menuPlace = 0;
  row.startYaw = 1.5707963f;
  row.cameraTarget = BallPosition;
  row.script = &kScript;
  return row;
}

const SceneRegistration kRegistration(DominoesRow());

}  // namespace
