// Scene 8: a chain-mail net of interlocked rings hanging from four fixed rings; the user throws a
// ball into it and pulls rings about with the mouse.

#include <memory>
#include <vector>

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/BodyMatrix.h"
#include "demo/builders/ChainNet.h"
#include "demo/builders/DestructionControls.h"
#include "demo/builders/Picking.h"
#include "demo/builders/ThrowBall.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/SceneToolkit.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"
#include "sound/MusicSegment.h"

namespace {

// Negative tiles mirror the marble across every face.
constexpr float kSegmentTile = -0.5f;

// Copies the camera's vector type into the physics one, field by field, for ThrowBall.
Vec3 ToVec3(const Vector3& v) {
  return {v.x, v.y, v.z};
}

// Everything one run of the scene builds; Shutdown drops it in one go.
struct ChainScene {
  // Borrowed: resetting the scene clears this pointer but does not free the world.
  PhysicsWorld* world = nullptr;  // the host's
  ChainNet net;
  RigidBody* ball = nullptr;
  ThrowLatch throwLatch;
  // One mesh serves all segments; DrawNet draws it once for each, under that segment's own matrix.
  std::unique_ptr<IndexedVertexArray> segmentMesh;
  std::unique_ptr<Texture> marble;
  std::unique_ptr<MusicSegment> music;
};

ChainScene g_Scene;

void Init(int) {
  g_Scene.marble = g_ResourceFactory->LoadTexture("data/marble002.jpg");
  g_Scene.music = std::make_unique<MusicSegment>("data/never_on_sunday.mid");
  g_Scene.music->Play();
  g_Scene.segmentMesh = std::make_unique<IndexedVertexArray>();
  BuildTexturedBox(*g_Scene.segmentMesh, chain::kSegmentSizeX, chain::kSegmentSizeY,
                   chain::kSegmentSizeZ, kSegmentTile, kSegmentTile, kSegmentTile);
  // The world has to exist before the net and the ball, which are both built into it.
  g_Scene.world = &g_SceneHost->CreateWorld();
  g_Scene.net = MakeNet(*g_Scene.world);
  g_Scene.ball = AddChainBall(*g_Scene.world);
}

// The music is null until Init has run, so the check lets this be called on an empty scene.
// Assigning a fresh ChainScene releases the mesh, texture and music and leaves no pointers to the
// old bodies behind.
void Shutdown(int) {
  if (g_Scene.music) g_Scene.music->Stop();
  g_Scene = ChainScene();
}

void DrawNet() {
  g_Scene.marble->Bind();
  for (const BodyShape* segment : g_Scene.net.segments) {
    float placement[16];
    // The matrix is taken from the shape, not from its ring's body, because a ring is made of
    // segments that each have their own place on it.
    GetShapeWorldMatrix(*segment, placement);
    DrawWithMatrix(placement, *g_Scene.segmentMesh);
  }
  g_Scene.marble->Unbind();
  // The marble is unbound first, so the ball is drawn without it.
  MatrixScope ballPlacement(*g_Scene.ball);
  g_Graphics->DrawSphere(chain::kBallRadius);
}

// The world advances before the rendering check, so the physics runs the same with drawing off.
// Picking and drawing both come after it and are skipped then.
void Tick(float dt, int, bool renderingDisabled) {
  g_SceneHost->AdvanceWorld(dt);
  if (renderingDisabled) return;
  if (IsLeftButtonHeld()) {
    PickSegment(g_SceneHost->Pick(), CursorPickView(g_SceneHost->SceneCamera()), g_Scene.net);
    // Null when no ring is picked, for instance when the button is held over empty space; then no
    // line is drawn.
    if (const RigidBody* ring = PickedRing(g_SceneHost->Pick(), g_Scene.net)) {
      Vec3 centre;
      ring->GetPosition(centre.x, centre.y, centre.z);
      DrawLine(centre, g_SceneHost->Pick().target);
    }
  } else {
    // -1 means nothing is picked. HandleInput reads the same pick from the host, so clearing it
    // here also ends the pull on the ring.
    g_SceneHost->Pick().picked = -1;
  }
  DrawNet();
}

// Passes the key states through the latch, which decides whether this frame throws, then pulls the
// picked ring. The pick and its target are the ones Tick keeps in the host, and the pull is
// repeated on each call for as long as a ring stays picked.
void HandleInput(int) {
  DestructionKeys keys;
  keys.space = IsKeyHeldActive(platform::Key::Space);
  // Counts as released only when Space, R and Tab are all up, although Space is the one key passed
  // on as pressed here.
  keys.throwKeysReleased = IsKeyReleasedActive(platform::Key::Space) &&
                           IsKeyReleasedActive(platform::Key::R) &&
                           IsKeyReleasedActive(platform::Key::Tab);
  if (g_Scene.throwLatch.Apply(keys).throwBall) {
    // The scene has a single ball, so a throw takes it from wherever it is and launches it again
    // instead of adding a body.
    ThrowBall(*g_Scene.ball, ToVec3(g_SceneHost->SceneCamera().m_Eye),
              ToVec3(g_SceneHost->SceneCamera().m_Forward), chain::kBallDensity);
  }
  if (RigidBody* ring = PickedRing(g_SceneHost->Pick(), g_Scene.net)) {
    PullRingTowards(*ring, g_SceneHost->Pick().target, chain::kSpringFactor);
  }
}

void DrawOverlay() {
  DrawInstructionLines({{50, "Hold left mouse to pull rings"},
                        {30, "Press Space to throw a ball"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"}});
  DrawText(kInstructionX, 130, "%d Rings", static_cast<int>(g_Scene.net.rings.size()));
}

// The headless run: the net settles, then Space is pressed every 200 frames from frame 100,
// throwing the ball from the eye of the starting camera.
constexpr int kScriptSettleFrames = 100;
constexpr int kScriptThrowEvery = 200;

int g_ScriptThrows = 0;

// Zeroes the count so that a second run in the same process does not carry on from the first.
void ConfigureScript(int) {
  g_ScriptThrows = 0;
}

void PlayScript(int frame, FrameInput& input) {
  // True for one frame at a time: frames 100, 300, 500, 700 and 900 in a run of 1000, which makes
  // five presses. On the frames between, Hold gets false, so the key is up again before the next
  // press.
  const bool press =
      frame >= kScriptSettleFrames && (frame - kScriptSettleFrames) % kScriptThrowEvery == 0;
  // Adds 0 or 1. It counts the scripted presses, not the throws the latch lets through.
  g_ScriptThrows += press;
  input.Hold(platform::Key::Space, press);
}

// Counts rings only; the ball is left out.
int ScriptSize() {
  return static_cast<int>(g_Scene.net.rings.size());
}

// Reads the live net, so it has to be called before Shutdown empties the scene.
SceneFigures ScriptFigures() {
  return {{"segments", static_cast<double>(g_Scene.net.segments.size())},
          {"throws", g_ScriptThrows},
          {"closest_ring_centres", ClosestRingCentres(g_Scene.net)}};
}

// The ball: thrown past the net it flies on; every throw places it again.
bool LeavesByDesign(const RigidBody& body) {
  // Compares addresses, so a ring gives false however far it has gone.
  return &body == g_Scene.ball;
}

const SceneScript kScript{"[--steps S]  the net settles; a ball is thrown at it every 200 frames",
                          1000,
                          ConfigureScript,
                          PlayScript,
                          ScriptSize,
                          ScriptFigures,
                          LeavesByDesign};

SceneRow ChainRow() {
  SceneRow row{
      8,
      "chain",
      "Chain",
      {40028},
      nullptr,
      "Space throws a ball from the eye; left mouse button pulls a ring by any of its segments",
      {-40.8f, 50, SceneWorldSettings::Sleeping::kEnabled, WorldAdvance::kUpdate},
      {Init, Shutdown, Tick, HandleInput, nullptr, DrawOverlay}};
  row.menuPlace = 5;
  // The row keeps only a pointer; kScript has static storage, so it stays valid after this
  // function returns.
  row.script = &kScript;
  return row;
}

// Constructing this object at static initialisation hands over the row, so no other function in
// the scene has to do it.
const SceneRegistration kRegistration(ChainRow());

}  // namespace
