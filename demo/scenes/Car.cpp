// Scene 9, reached only by its command: a four-wheeled car on a plate, steered and pushed with
// the arrow keys from inside Tick (the scene reads no input of its own and keeps no camera).

#include <memory>

#include "demo/builders/CarBuilder.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/scenes/SceneToolkit.h"
#include "demo/scenes/Scenes.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "platform/Clock.h"
#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"

namespace {

constexpr float kWheelWidth = 3.0f;
constexpr int kWheelSides = 10;
// The cylinder mesh stands along y; a quarter turn about z lays it along the wheel's axle.
constexpr float kWheelTurnDegrees = 90.0f;

// Everything a build of the scene holds. Members are released in declaration order when the
// state is reset, so the world (and its bodies) goes before the meshes.
struct CarState {
  std::unique_ptr<PhysicsWorld> world;
  CarBodies car;
  RigidBody* plate = nullptr;
  std::unique_ptr<IndexedVertexArray> chassisMesh;
  std::unique_ptr<VertexArray> wheelMesh;
};

CarState g_State;

void BuildMeshes() {
  g_State.chassisMesh = std::make_unique<IndexedVertexArray>();
  g_State.chassisMesh->MakeBox(car::kChassisSizeX, car::kChassisSizeY, car::kChassisSizeZ);
  g_State.chassisMesh->Build();
  g_State.wheelMesh = std::make_unique<VertexArray>();
  g_State.wheelMesh->MakeCylinder(kWheelWidth, car::kWheelRadius, car::kWheelRadius, kWheelSides);
  g_State.wheelMesh->Build();
}

void Init(int) {
  g_State.world = CreateSceneWorld(scene_worlds::kCar);
  g_State.car = BuildCar(*g_State.world);
  BuildMeshes();
  g_State.plate = AddCarPlate(*g_State.world);
}

void Shutdown(int) {
  g_State = CarState();
}

CarControls ReadArrowKeys() {
  CarControls controls;
  controls.left = IsKeyHeldActive(platform::Key::Left);
  controls.right = IsKeyHeldActive(platform::Key::Right);
  controls.forward = IsKeyHeldActive(platform::Key::Up);
  controls.backward = IsKeyHeldActive(platform::Key::Down);
  return controls;
}

void DrawWheels() {
  for (const RigidBody* wheel : g_State.car.wheels) {
    MatrixScope placement(*wheel);
    g_Graphics->DrawSphere(car::kWheelRadius);
    g_Graphics->Rotate(kWheelTurnDegrees, 0.0f, 0.0f, 1.0f);
    g_State.wheelMesh->Draw();
  }
}

// Draws even with "No Rendering" checked: the scene ignores the mode and that flag.
void Tick(float, int, bool) {
  AdvanceSceneWorld(*g_State.world, scene_worlds::kCar, kSceneTimeStep, platform::GetTickCountMs());
  DrawBody(*g_State.car.chassis, *g_State.chassisMesh);
  DriveCar(g_State.car, ReadArrowKeys());
  DrawWheels();
  MatrixScope placement(*g_State.plate);
  g_Graphics->DrawBox(car::kPlateSize, car::kPlateThickness, car::kPlateSize);
}

// The lines as the scene has always shown them, though they describe another scene's controls:
// only the camera lines at 70 and 90 hold here.
void DrawOverlay() {
  DrawInstructionLines({{50, "Hold right mouse to pickup Chains"},
                        {30, "Press Space to throw the ball"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"},
                        {110, "Press insert/delete/+/- to change number of Chains"}});
}

}  // namespace

const DemoScene kCarCallbacks = {Init, Shutdown, Tick, nullptr, nullptr, DrawOverlay};
