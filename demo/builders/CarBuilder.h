#pragma once

#include <array>

class Hinge2Joint;
class PhysicsWorld;
class RigidBody;

// The car scene's physical constants.
namespace car {
constexpr float kChassisSizeX = 4.0f;
constexpr float kChassisSizeY = 2.0f;
constexpr float kChassisSizeZ = 10.0f;
constexpr float kChassisMass = 40.0f;
constexpr float kChassisX = 0.0f;
constexpr float kChassisY = 10.0f;
constexpr float kChassisZ = 0.0f;
constexpr float kWheelRadius = 4.0f;
// Front wheels stand at z = -10, rear wheels at z = +10; one wheel is a little heavier.
struct WheelPlacement {
  float x, y, z, mass;
};
constexpr std::array<WheelPlacement, 4> kWheels{{{10.0f, 10.0f, -10.0f, 40.0f},
                                                 {-10.0f, 10.0f, -10.0f, 40.0f},
                                                 {-10.0f, 10.0f, 10.0f, 40.0f},
                                                 {10.0f, 10.0f, 10.0f, 40.1f}}};
constexpr int kFrontWheels = 2;
// The front wheels' steering until the first frame sets it.
constexpr float kInitialSteering = -1.0f;
constexpr float kSteeringAngle = 0.5235987f;
constexpr float kDriveForce = 200.0f;
constexpr float kPlateSize = 100.0f;
constexpr float kPlateThickness = 1.0f;
constexpr float kPlateY = -10.0f;
}  // namespace car

// The car's bodies and joints: the wheels in the order of car::kWheels, the first two at the
// front. The joints' first body is the wheel, the second the chassis.
struct CarBodies {
  RigidBody* chassis = nullptr;
  std::array<RigidBody*, 4> wheels{};
  std::array<Hinge2Joint*, 2> frontJoints{};
  std::array<Hinge2Joint*, 2> rearJoints{};
};

// The arrow keys as the car reads them in a frame.
struct CarControls {
  bool left = false;
  bool right = false;
  bool forward = false;
  bool backward = false;
};

// Builds the chassis, the four wheels and their steerable wheel joints into world.
CarBodies BuildCar(PhysicsWorld& world);

// The immovable plate the car stands on.
RigidBody* AddCarPlate(PhysicsWorld& world);

// Steering angle of the front wheels: left wins when both are held; straight when neither is.
float CarSteeringAngle(const CarControls& controls);

// One frame of driving: steers both front wheels and pushes the chassis along its own z axis
// (forwards and backwards together cancel).
void DriveCar(const CarBodies& car, const CarControls& controls);
