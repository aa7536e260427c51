// Scene 9, reached only by its command: a four-wheeled car on a plate, steered and pushed with
// the arrow keys from inside Tick (the scene reads no input of its own and keeps no camera).

#include <algorithm>
#include <cmath>
#include <memory>

#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/CarBuilder.h"
#include "demo/scenes/Scenes.h"
#include "demo/toolkit/SceneToolkit.h"
#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PhysicsWorld.h"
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
  PhysicsWorld* world = nullptr;  // the host's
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
  g_State.world = &g_SceneHost->CreateWorld();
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
  g_SceneHost->AdvanceWorld(kSceneTimeStep);
  DrawBody(*g_State.car.chassis, *g_State.chassisMesh);
  DriveCar(g_State.car, ReadArrowKeys());
  DrawWheels();
  MatrixScope placement(*g_State.plate);
  g_Graphics->DrawBox(car::kPlateSize, car::kPlateThickness, car::kPlateSize);
}

void DrawOverlay() {
  DrawInstructionLines({{30, "Press Left/Right to steer the front wheels"},
                        {50, "Press Up/Down to push the car"},
                        {70, "Use mouse wheel to zoom in out"},
                        {90, "Hold right mouse button to change camera"}});
}

// The headless run: the car drops onto its plate and is driven forwards steering left for 900
// frames, then backwards steering right. A longer run goes on as a driver who keeps the car on
// the plate: without steering, Up or Down towards the point of its path nearest the plate's
// middle, at walking pace, so it shuttles to and fro across it. The script keeps the distance
// driven and how well the car held together on the way.
constexpr int kScriptForwardFrames = 900;
constexpr int kScriptOutAndBackFrames = 2 * kScriptForwardFrames;
// The shuttling driver lets go of the keys this close to the middle's point, or this fast.
constexpr float kShuttleDeadZone = 1.0f;
constexpr float kShuttleSpeed = 2.0f;

struct CarScript {
  bool started = false;
  Vec3 wheelPlaces[4];
  Vec3 lastChassisPosition;
  float distance = 0.0f;
  float leastUpright = 1.0f;
  float largestWheelDrift = 0.0f;
};
CarScript g_Script;

float DistanceDriven() {
  return g_Script.distance +
         std::sqrt(LengthSq(g_State.car.chassis->m_Position - g_Script.lastChassisPosition));
}

// Row-major rotation: element 4 is the world height of the chassis's own up axis.
float LeastUpright() {
  return std::min(g_Script.leastUpright, g_State.car.chassis->m_Rotation[4]);
}

float LargestWheelDrift() {
  const RigidBody& chassis = *g_State.car.chassis;
  float largest = g_Script.largestWheelDrift;
  for (size_t i = 0; i < g_State.car.wheels.size(); ++i) {
    const Vec3 place =
        chassis.m_Position + Mat3Transform(chassis.m_Rotation, g_Script.wheelPlaces[i]);
    largest = std::max(largest, std::sqrt(LengthSq(g_State.car.wheels[i]->m_Position - place)));
  }
  return largest;
}

void ConfigureScript(int) {
  g_Script = CarScript();
}

void Measure() {
  if (!g_Script.started) {
    g_Script.started = true;
    g_Script.lastChassisPosition = g_State.car.chassis->m_Position;
    for (size_t i = 0; i < g_State.car.wheels.size(); ++i) {
      g_Script.wheelPlaces[i] = g_State.car.wheels[i]->m_Position - g_Script.lastChassisPosition;
    }
  }
  g_Script.distance = DistanceDriven();
  g_Script.leastUpright = LeastUpright();
  g_Script.largestWheelDrift = LargestWheelDrift();
  g_Script.lastChassisPosition = g_State.car.chassis->m_Position;
}

void PlayScript(int frame, FrameInput& input) {
  using platform::Key;
  Measure();
  if (frame < kScriptOutAndBackFrames) {
    const bool outwards = frame < kScriptForwardFrames;
    input.Hold(Key::Up, outwards);
    input.Hold(Key::Left, outwards);
    input.Hold(Key::Down, !outwards);
    input.Hold(Key::Right, !outwards);
    return;
  }
  const RigidBody& chassis = *g_State.car.chassis;
  // The chassis's own z axis in the world.
  const Vec3 nose = Mat3Column(chassis.m_Rotation, 2);
  const float middleAhead = -Dot(chassis.m_Position, nose);
  const float speed = Dot(chassis.m_LinearVelocity, nose);
  input.Hold(Key::Up, middleAhead > kShuttleDeadZone && speed < kShuttleSpeed);
  input.Hold(Key::Down, middleAhead < -kShuttleDeadZone && speed > -kShuttleSpeed);
}

int ScriptSize() {
  return static_cast<int>(g_State.car.wheels.size()) + 1;
}

SceneFigures ScriptFigures() {
  return {{"distance", DistanceDriven()},
          {"least_upright", LeastUpright()},
          {"wheel_drift_max", LargestWheelDrift()}};
}

const SceneScript kScript{
    "[--steps S]  the car drives forwards steering left, then backwards steering right",
    kScriptOutAndBackFrames,
    ConfigureScript,
    PlayScript,
    ScriptSize,
    ScriptFigures,
    nullptr};

SceneRow CarRow() {
  SceneRow row{9,
               "car",
               "Car",
               {40029},
               nullptr,
               "Left and Right steer the front wheels, Up and Down push the car (no menu item)",
               {-9.8f, 50, SceneWorldSettings::Sleeping::kDisabled, WorldAdvance::kUpdate},
               {Init, Shutdown, Tick, nullptr, nullptr, DrawOverlay}};
  row.menuPlace = -1;
  row.script = &kScript;
  return row;
}

const SceneRegistration kRegistration(CarRow());

}  // namespace
