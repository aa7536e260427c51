// Scene 6: brick walls, towers, pyramids and a castle growing on a grass field one brick per
// frame; the user throws a heavy ball at them, pulls bricks, changes their number and can walk
// among them as an invisible sphere.

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/BrickLayouts.h"
#include "demo/builders/DestructionControls.h"
#include "demo/builders/DestructionWorld.h"
#include "demo/builders/Picking.h"
#include "demo/builders/ThrowBall.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/SceneToolkit.h"
#include "input/InputSubsystem.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"
#include "sound/MusicSegment.h"

// Kept across scene switches: the brick target, the variant built last and the view.
BrickGrowth DestructionGrowth;
// While true, WalkAndLook owns the view and SetCamera drops the camera it is given.
bool FirstPerson = false;

int DestructionVariant = 0;

namespace {

constexpr float kPickRadius = 2.0f;
constexpr float kPullFactor = 0.5f;
constexpr float kMouseLook = 0.01f;
constexpr float kBrickTile = -0.5f;
constexpr float kGroundMeshSize = 1400.0f;
constexpr float kGroundTile = 60.0f;

Vec3 ToVec3(const Vector3& v) {
  return {v.x, v.y, v.z};
}

// Everything one run of the scene builds; Shutdown drops it in one go.
struct DestructionScene {
  PhysicsWorld* world = nullptr;  // the host's
  BrickStructure structure;
  DestructionBodies bodies;
  ThrowLatch throwLatch;
  BrickCountControl brickKeys;
  Camera sceneCamera;
  std::unique_ptr<IndexedVertexArray> brickMesh;
  std::unique_ptr<IndexedVertexArray> groundMesh;
  std::unique_ptr<Texture> stone;
  std::unique_ptr<Texture> grass;
  std::unique_ptr<MusicSegment> music;
};

DestructionScene g_Scene;

void BuildMeshes() {
  g_Scene.brickMesh = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*g_Scene.brickMesh, brick::kLength, brick::kHeight, brick::kWidth, kBrickTile,
                   kBrickTile, kBrickTile);
  g_Scene.groundMesh = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*g_Scene.groundMesh, kGroundMeshSize, destruction::kGroundHeight,
                   kGroundMeshSize, kGroundTile, kGroundTile, kGroundTile);
}

void Init(int) {
  g_Scene.stone = g_ResourceFactory->LoadTexture("data/stone04a.jpg");
  g_Scene.grass = g_ResourceFactory->LoadTexture("data/ggfol.jpg");
  g_Scene.music = std::make_unique<MusicSegment>("data/never_on_sunday.mid");
  g_Scene.music->Play();
  BuildMeshes();
  g_Scene.world = &g_SceneHost->CreateWorld();
  g_Scene.bodies = BuildDestructionWorld(*g_Scene.world, DestructionGrowth, g_Scene.structure,
                                         DestructionVariant);
  const float start = destruction::kWalkerStart;
  g_Scene.sceneCamera.m_Eye = Vector3(start, start, start);
}

void Shutdown(int) {
  // Null unless Init has run since the last reset.
  if (g_Scene.music) g_Scene.music->Stop();
  g_Scene = DestructionScene();
}

DestructionKeys ReadKeys() {
  DestructionKeys keys;
  keys.space = IsKeyHeldActive(platform::Key::Space);
  keys.tab = IsKeyHeldActive(platform::Key::Tab);
  // R is read only for this: the throw keys count as released when Space, R and Tab are all up, so
  // holding any one of them keeps the flag false.
  keys.throwKeysReleased = IsKeyReleasedActive(platform::Key::Space) &&
                           IsKeyReleasedActive(platform::Key::R) &&
                           IsKeyReleasedActive(platform::Key::Tab);
  keys.insert = IsKeyHeldActive(platform::Key::Insert);
  keys.del = IsKeyHeldActive(platform::Key::Delete);
  keys.numpadPlus = IsKeyHeldActive(platform::Key::Add);
  keys.numpadMinus = IsKeyHeldActive(platform::Key::Subtract);
  return keys;
}

void HandleInput(int) {
  const DestructionKeys keys = ReadKeys();
  const ThrowLatch::Actions actions = g_Scene.throwLatch.Apply(keys);
  if (actions.throwBall) {
    ThrowBall(*g_Scene.bodies.ball, ToVec3(g_Scene.sceneCamera.m_Eye),
              ToVec3(g_Scene.sceneCamera.m_Forward), destruction::kBallDensity);
  }
  if (actions.toggleView) FirstPerson = !FirstPerson;
  PullPickedBody(g_SceneHost->Pick(), g_Scene.structure.bricks, kPullFactor);
  // The structure neither grows nor changes while the simulation stands still.
  if (g_SceneHost->IsFrozen()) return;
  g_Scene.brickKeys.Apply(*g_Scene.world, DestructionGrowth, g_Scene.structure, DestructionVariant,
                          keys, g_SceneHost->ClockMs());
}

// Either the arrow or the letter sets a direction; opposite keys may both be set, and are passed
// on like that to WalkerForce.
WalkerKeys ReadWalkerKeys() {
  using platform::Key;
  WalkerKeys keys;
  keys.left = IsKeyHeldActive(Key::Left) || IsKeyHeldActive(Key::A);
  keys.right = IsKeyHeldActive(Key::Right) || IsKeyHeldActive(Key::D);
  keys.forward = IsKeyHeldActive(Key::Up) || IsKeyHeldActive(Key::W);
  keys.back = IsKeyHeldActive(Key::Down) || IsKeyHeldActive(Key::S);
  return keys;
}

// The walker's eye replaces the orbit camera: the mouse turns the view without a button, the
// keys push the invisible sphere along the view of the frame before.
void WalkAndLook() {
  Camera& view = g_Scene.sceneCamera;
  RigidBody& walker = *g_Scene.bodies.walker;
  walker.GetPosition(view.m_Eye.x, view.m_Eye.y, view.m_Eye.z);
  // The angles add up over the frames: a mouse delta of 50 changes the yaw by -0.5.
  view.m_Yaw += -g_InputState->m_DeltaX * kMouseLook;
  view.m_Pitch += -g_InputState->m_DeltaY * kMouseLook;
  Vec3 velocity;
  walker.GetLinearVelocity(velocity.x, velocity.y, velocity.z);
  const Vec3 force =
      WalkerForce(ToVec3(view.m_Forward), ToVec3(view.m_Right), velocity, ReadWalkerKeys());
  // Tick has already stepped the world, so this force acts in the next frame's step.
  walker.AddForce(force.x, force.y, force.z);
  // Update brings the view's vectors in line with the new eye and angles, so it must run before
  // Apply; the vectors it leaves are the ones the next walk pushes along.
  view.Update();
  view.Apply();
}

// The ball comes last: its matrix stays in force until the function returns, and the stone texture
// is unbound before it is drawn.
void DrawScene() {
  g_Scene.grass->Bind();
  DrawBody(*g_Scene.bodies.ground, *g_Scene.groundMesh);
  g_Scene.grass->Unbind();
  g_Scene.stone->Bind();
  for (const RigidBody* brick : g_Scene.structure.bricks) DrawBody(*brick, *g_Scene.brickMesh);
  g_Scene.stone->Unbind();
  MatrixScope ballPlacement(*g_Scene.bodies.ball);
  g_Graphics->DrawSphere(destruction::kBallRadius);
}

void Tick(float dt, int, bool renderingDisabled) {
  g_SceneHost->AdvanceWorld(dt);
  if (renderingDisabled) return;
  if (FirstPerson) WalkAndLook();
  PickWhileHeld(g_SceneHost->Pick(), g_Scene.sceneCamera, g_Scene.structure.bricks,
                NearestHit(kPickRadius));
  DrawPickLine(g_SceneHost->Pick(), g_Scene.structure.bricks);
  DrawScene();
}

void SetCamera(const Camera& camera) {
  // Taking the camera in first person would undo the yaw and pitch that WalkAndLook has built up.
  if (!FirstPerson) g_Scene.sceneCamera = camera;
}

void DrawOverlay() {
  DrawInstructionLines({{50, "Hold left mouse to pickup bricks"},
                        {30, "Press Space to throw the ball"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"},
                        {110, "Press insert/delete to change number of bricks"}});
  DrawText(kInstructionX, 130, "%d Bricks", static_cast<int>(g_Scene.structure.bricks.size()));
  DrawInstructionLines({{150, "Press TAB to toggle First Person"}});
}

// The headless run: the layout chosen a second time, so its bricks stand complete at once; they
// settle, then Space is pressed every 50 frames from frame 100 to 600, each press throwing the
// ball from the eye of the starting camera.
constexpr int kScriptFirstThrow = 100;
constexpr int kScriptThrowEvery = 50;
constexpr int kScriptLastThrow = 600;

void ConfigureScript(int) {
  DestructionGrowth = BrickGrowth();
  DestructionGrowth.LastBuiltVariant = DestructionVariant;
  DestructionGrowth.TargetBrickCount =
      static_cast<int>(MakeBrickLayout(DestructionVariant, INT_MAX).size());
  FirstPerson = false;
}

void PlayScript(int frame, FrameInput& input) {
  input.Hold(platform::Key::Space, frame >= kScriptFirstThrow && frame <= kScriptLastThrow &&
                                       (frame - kScriptFirstThrow) % kScriptThrowEvery == 0);
}

int ScriptSize() {
  return static_cast<int>(g_Scene.structure.bricks.size());
}

SceneFigures ScriptFigures() {
  float lowest = 0.0f;
  for (size_t i = 0; i < g_Scene.structure.bricks.size(); ++i) {
    const float y = g_Scene.structure.bricks[i]->m_Position.y;
    lowest = i == 0 ? y : std::min(lowest, y);
  }
  return {{"variant", DestructionVariant},
          {"bricks_placed", ScriptSize()},
          {"bricks_moved", CountMovedBricks(g_Scene.structure)},
          {"lowest_brick_y", lowest}};
}

// The ball: parked off the ground it falls until thrown, and thrown it may fly on over the
// ground's edge; every throw places it again.
bool LeavesByDesign(const RigidBody& body) {
  return &body == g_Scene.bodies.ball;
}

const SceneScript kScript{
    "[--variant N] [--steps S]  the layout stands complete, then the ball is thrown into it",
    1000,
    ConfigureScript,
    PlayScript,
    ScriptSize,
    ScriptFigures,
    LeavesByDesign};

SceneRow DestructionRow() {
  SceneRow row{
      6,
      "destruction",
      "Destruction",
      {40017, 40018, 40019, 40020, 40021},
      &DestructionVariant,
      "Space throws the ball, Insert/Delete change the bricks, Tab walks (arrows, W/A/S/D); left "
      "mouse button drags a brick",
      {-40.8f, 20, SceneWorldSettings::Sleeping::kEnabled, WorldAdvance::kUpdate},
      {Init, Shutdown, Tick, HandleInput, SetCamera, DrawOverlay}};
  row.menuPlace = 4;
  row.script = &kScript;
  return row;
}

const SceneRegistration kRegistration(DestructionRow());

}  // namespace
