/*
 * Builds a car from a box chassis and four sphere wheels, and drives it by setting steering angles
 * and pushing the chassis. Wheels are positioned before their joints are made, because each joint
 * is anchored at its wheel's current centre. DriveCar works frame by frame: it sets the steering
 * anew and adds force to the chassis, while the wheels get no drive of their own.
 */
#include "demo/builders/CarBuilder.h"

#include <cmath>

#include "demo/builders/GroundBox.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// The wheel turns about the world x axis and steers about the world y axis.
constexpr float kWheelAxisX = 1.0f;
constexpr float kSteerAxisY = 1.0f;

Hinge2Joint* AttachWheel(PhysicsWorld& world, RigidBody* wheel, RigidBody* chassis) {
  float x, y, z;
  wheel->GetPosition(x, y, z);
  return world.m_Solver.CreateHinge2Joint(wheel, chassis, x, y, z, kWheelAxisX, 0.0f, 0.0f, 0.0f,
                                          kSteerAxisY, 0.0f);
}

}  // namespace

CarBodies BuildCar(PhysicsWorld& world) {
  CarBodies car;
  car.chassis = world.m_Bodies.CreateBody();
  car.chassis->AddBox(car::kChassisMass, car::kChassisSizeX, car::kChassisSizeY,
                      car::kChassisSizeZ);
  car.chassis->SetPosition(car::kChassisX, car::kChassisY, car::kChassisZ);
  for (size_t i = 0; i < car::kWheels.size(); ++i) {
    const car::WheelPlacement& placement = car::kWheels[i];
    car.wheels[i] = world.m_Bodies.CreateBody();
    car.wheels[i]->AddSphere(placement.mass, car::kWheelRadius);
    car.wheels[i]->SetPosition(placement.x, placement.y, placement.z);
  }
  // Wheels 0 and 1 fill the front slots; wheels 2 and 3 land in rear slots 0 and 1 and get no
  // steering angle here or in DriveCar.
  for (size_t i = 0; i < car.wheels.size(); ++i) {
    Hinge2Joint* joint = AttachWheel(world, car.wheels[i], car.chassis);
    if (i < car::kFrontWheels) {
      joint->SetSteering(car::kInitialSteering);
      car.frontJoints[i] = joint;
    } else {
      car.rearJoints[i - car::kFrontWheels] = joint;
    }
  }
  return car;
}

RigidBody* AddCarPlate(PhysicsWorld& world) {
  return AddGroundBox(
      world, {car::kPlateSize, car::kPlateThickness, car::kPlateSize, 0.0f, car::kPlateY, 0.0f});
}

float CarSteeringAngle(const CarControls& controls) {
  if (controls.left) return car::kSteeringAngle;
  if (controls.right) return -car::kSteeringAngle;
  return 0.0f;
}

void DriveCar(const CarBodies& car, const CarControls& controls) {
  const float angle = CarSteeringAngle(controls);
  // Set even when no key is held, so releasing the keys straightens the wheels. The first call
  // also replaces the initial angle.
  for (Hinge2Joint* joint : car.frontJoints) joint->SetSteering(angle);

  // The chassis's own z axis in the world: the third column of its row-major rotation.
  const float* r = car.chassis->GetRotation();
  // Dividing by the column's length keeps the push at kDriveForce even if rounding has left the
  // column slightly off unit length. An unturned chassis has the column (0, 0, 1) and gets (0, 0,
  // 200) for forward.
  const float length = std::sqrt(r[2] * r[2] + r[5] * r[5] + r[8] * r[8]);
  const float scale = car::kDriveForce / length;
  const float dx = r[2] * scale, dy = r[5] * scale, dz = r[8] * scale;
  if (controls.forward) car.chassis->AddForce(dx, dy, dz);
  if (controls.backward) car.chassis->AddForce(-dx, -dy, -dz);
}
