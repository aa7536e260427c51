// Scene 6: brick walls, towers, pyramids and a castle growing on a grass field one brick per
// frame; the user throws a heavy ball at them, pulls bricks, changes their number and can walk
// among them as an invisible sphere.

#include <memory>
#include <vector>

#include "demo/builders/DestructionControls.h"
#include "demo/builders/DestructionWorld.h"
#include "demo/builders/Picking.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/ThrowBall.h"
#include "demo/scenes/SceneToolkit.h"
#include "demo/scenes/Scenes.h"
#include "input/InputSubsystem.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "platform/Clock.h"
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
  std::unique_ptr<PhysicsWorld> world;
  BrickStructure structure;
  DestructionBodies bodies;
  // The latch and the brick keys carry state from one frame to the next; inside the scene they
  // start afresh with each build.
  ThrowLatch throwLatch;
  BrickCountControl brickKeys;
  PickState pick;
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
  g_Scene.world = CreateSceneWorld(scene_worlds::kDestruction);
  g_Scene.bodies = BuildDestructionWorld(*g_Scene.world, DestructionGrowth, g_Scene.structure,
                                         DestructionVariant);
  // Matters when FirstPerson is still on from an earlier run: SetCamera is then ignored, and this
  // eye holds until WalkAndLook reads the walker's position. In the orbit view the next SetCamera
  // overwrites it.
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

// The keys are read once, so the throw latch and the brick control act on the same state of the
// frame.
void HandleInput(int) {
  const DestructionKeys keys = ReadKeys();
  const ThrowLatch::Actions actions = g_Scene.throwLatch.Apply(keys);
  if (actions.throwBall) {
    ThrowBall(*g_Scene.bodies.ball, ToVec3(g_Scene.sceneCamera.m_Eye),
              ToVec3(g_Scene.sceneCamera.m_Forward), destruction::kBallDensity);
  }
  if (actions.toggleView) FirstPerson = !FirstPerson;
  // The pick was made against this brick list in the last drawn Tick, so the pull comes before
  // brickKeys.Apply is handed the structure.
  PullPickedBody(g_Scene.pick, g_Scene.structure.bricks, kPullFactor);
  g_Scene.brickKeys.Apply(*g_Scene.world, DestructionGrowth, g_Scene.structure, DestructionVariant,
                          keys, platform::GetTickCountMs());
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

// Walking comes before picking, so in first person the pick and the drawing use the view of this
// frame. With rendering disabled the function returns after the step, and the walker then gets no
// force and the view does not turn.
void Tick(float dt, int, bool renderingDisabled) {
  AdvanceSceneWorld(*g_Scene.world, scene_worlds::kDestruction, dt, platform::GetTickCountMs());
  if (renderingDisabled) return;
  if (FirstPerson) WalkAndLook();
  PickWhileHeld(g_Scene.pick, g_Scene.sceneCamera, g_Scene.structure.bricks,
                NearestHit(kPickRadius));
  DrawPickLine(g_Scene.pick, g_Scene.structure.bricks);
  DrawScene();
}

void SetCamera(const Camera& camera) {
  // Taking the camera in first person would undo the yaw and pitch that WalkAndLook has built up.
  if (!FirstPerson) g_Scene.sceneCamera = camera;
}

void DrawOverlay() {
  DrawInstructionLines({{50, "Hold right mouse to pickup bricks"},
                        {30, "Press Space to throw the ball"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"},
                        {110, "Press insert/delete/+/- to change number of bricks"}});
  DrawText(kInstructionX, 130, "%d Bricks", static_cast<int>(g_Scene.structure.bricks.size()));
  DrawInstructionLines({{150, "Press TAB to toggle First Person"}});
}

}  // namespace

const DemoScene kDestructionCallbacks = {Init, Shutdown, Tick, HandleInput, SetCamera, DrawOverlay};
