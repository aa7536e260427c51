// Scene 8: a chain-mail net of interlocked rings hanging from four fixed rings; the user throws a
// ball into it and pulls rings about with the mouse.

#include <memory>
#include <vector>

#include "demo/builders/BodyMatrix.h"
#include "demo/builders/ChainNet.h"
#include "demo/builders/DestructionControls.h"
#include "demo/builders/Picking.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/ThrowBall.h"
#include "demo/scenes/SceneToolkit.h"
#include "demo/scenes/Scenes.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "platform/Clock.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"
#include "sound/MusicSegment.h"

namespace {

// Negative tiles mirror the marble across every face.
constexpr float kSegmentTile = -0.5f;

Vec3 ToVec3(const Vector3& v) {
  return {v.x, v.y, v.z};
}

// Everything one run of the scene builds; Shutdown drops it in one go.
struct ChainScene {
  // Released first on reset, as the assignment goes through the members in declaration order; the
  // ball below is a plain pointer to a body of this world and is never deleted here.
  std::unique_ptr<PhysicsWorld> world;
  ChainNet net;
  RigidBody* ball = nullptr;
  ThrowLatch throwLatch;
  PickState pick;
  Camera sceneCamera;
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
  g_Scene.world = CreateSceneWorld(scene_worlds::kChain);
  g_Scene.net = MakeNet(*g_Scene.world);
  g_Scene.ball = AddChainBall(*g_Scene.world);
}

void Shutdown(int) {
  // Null before the first Init and after a reset, so a second Shutdown stops nothing.
  if (g_Scene.music) g_Scene.music->Stop();
  g_Scene = ChainScene();
}

// The segments are shapes, so each gets its own world matrix while all share one box mesh; the
// ball is a body and is placed by MatrixScope.
void DrawNet() {
  g_Scene.marble->Bind();
  for (const BodyShape* segment : g_Scene.net.segments) {
    float placement[16];
    GetShapeWorldMatrix(*segment, placement);
    DrawWithMatrix(placement, *g_Scene.segmentMesh);
  }
  g_Scene.marble->Unbind();
  // Lives until the function returns, so anything drawn below it would also be placed relative to
  // the ball.
  MatrixScope ballPlacement(*g_Scene.ball);
  g_Graphics->DrawSphere(chain::kBallRadius);
}

// The world advances before picking and drawing, so both use the positions of this step. With
// rendering disabled the world still runs, but pick keeps its last value.
void Tick(float dt, int, bool renderingDisabled) {
  AdvanceSceneWorld(*g_Scene.world, scene_worlds::kChain, dt, platform::GetTickCountMs());
  if (renderingDisabled) return;
  if (IsLeftButtonHeld()) {
    PickSegment(g_Scene.pick, CursorPickView(g_Scene.sceneCamera), g_Scene.net);
    if (const RigidBody* ring = PickedRing(g_Scene.pick, g_Scene.net)) {
      Vec3 centre;
      ring->GetPosition(centre.x, centre.y, centre.z);
      DrawLine(centre, g_Scene.pick.target);
    }
  } else {
    // No segment has this index, so once the button is up HandleInput finds no ring to pull.
    g_Scene.pick.picked = -1;
  }
  DrawNet();
}

void HandleInput(int) {
  DestructionKeys keys;
  keys.space = IsKeyHeldActive(platform::Key::Space);
  // True only while all three keys are up: with Space released but R still held it stays false.
  keys.throwKeysReleased = IsKeyReleasedActive(platform::Key::Space) &&
                           IsKeyReleasedActive(platform::Key::R) &&
                           IsKeyReleasedActive(platform::Key::Tab);
  // Of the latch's actions only the throw is used here; a view toggle is ignored.
  if (g_Scene.throwLatch.Apply(keys).throwBall) {
    ThrowBall(*g_Scene.ball, ToVec3(g_Scene.sceneCamera.m_Eye),
              ToVec3(g_Scene.sceneCamera.m_Forward), chain::kBallDensity);
  }
  // The target was set in Tick, so the pull uses the ring and the point of the last drawn frame.
  if (RigidBody* ring = PickedRing(g_Scene.pick, g_Scene.net)) {
    PullRingTowards(*ring, g_Scene.pick.target, chain::kSpringFactor);
  }
}

void SetCamera(const Camera& camera) {
  g_Scene.sceneCamera = camera;
}

void DrawOverlay() {
  DrawInstructionLines({{50, "Hold right mouse to pull rings"},
                        {30, "Press Space to throw a ball"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"}});
  DrawText(kInstructionX, 130, "%d Rings", static_cast<int>(g_Scene.net.rings.size()));
}

}  // namespace

const DemoScene kChainCallbacks = {Init, Shutdown, Tick, HandleInput, SetCamera, DrawOverlay};
