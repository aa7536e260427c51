/*
 * Drives the car first by a fixed script and then by a simple feedback driver, keeping running
 * figures of the trip. Each frame first folds in the state it finds and then applies the controls.
 * The public getters combine the current state with the stored figures without saving it, so they
 * also cover the step after the last inputs and can be called repeatedly.
 */
#include "demo/builders/CarRun.h"

#include <algorithm>
#include <cmath>

#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PhysicsWorld.h"

CarRun::CarRun() : ScriptedRun(scene_worlds::kCar), m_Car(BuildCar(World())) {
  AddCarPlate(World());
  m_LastChassisPosition = m_Car.chassis->m_Position;
  for (size_t i = 0; i < m_Car.wheels.size(); ++i) {
    // The chassis starts unturned, so this world offset is also the wheel's place in the chassis's
    // own frame, such as (10, 0, -10) for the first wheel.
    m_WheelPlaces[i] = m_Car.wheels[i]->m_Position - m_LastChassisPosition;
  }
}

void CarRun::ApplyInputs(int frame) {
  Measure();
  DriveCar(m_Car, frame < kDefaultFrames ? OutAndBack(frame) : ShuttleAcrossMiddle());
}

CarControls CarRun::OutAndBack(int frame) {
  CarControls controls;
  const bool outwards = frame < kForwardFrames;
  controls.forward = outwards;
  controls.left = outwards;
  controls.backward = !outwards;
  controls.right = !outwards;
  return controls;
}

CarControls CarRun::ShuttleAcrossMiddle() const {
  const RigidBody& chassis = *m_Car.chassis;
  // The chassis's own z axis in the world.
  const Vec3 nose = Mat3Column(chassis.m_Rotation, 2);
  // Signed distance along the nose to the path point nearest the origin. At z = 30 with the nose
  // along +z it is -30, so the car is pushed backwards until its speed reaches -2.
  const float middleAhead = -Dot(chassis.m_Position, nose);
  const float speed = Dot(chassis.m_LinearVelocity, nose);
  CarControls controls;
  controls.forward = middleAhead > kShuttleDeadZone && speed < kShuttleSpeed;
  controls.backward = middleAhead < -kShuttleDeadZone && speed > -kShuttleSpeed;
  return controls;
}

void CarRun::Measure() {
  m_Distance = DistanceDriven();
  m_LeastUpright = LeastUpright();
  m_LargestWheelDrift = LargestWheelDrift();
  // Must come after DistanceDriven, which measures from the previous position; updated earlier,
  // the step would add 0.
  m_LastChassisPosition = m_Car.chassis->m_Position;
}

float CarRun::DistanceDriven() const {
  return m_Distance + std::sqrt(LengthSq(m_Car.chassis->m_Position - m_LastChassisPosition));
}

float CarRun::LeastUpright() const {
  return std::min(m_LeastUpright, Upright());
}

float CarRun::LargestWheelDrift() const {
  return std::max(m_LargestWheelDrift, WheelDrift());
}

float CarRun::Upright() const {
  // Row-major rotation: element 4 is the world height of the chassis's own up axis.
  return m_Car.chassis->m_Rotation[4];
}

float CarRun::WheelDrift() const {
  const RigidBody& chassis = *m_Car.chassis;
  float largest = 0.0f;
  for (size_t i = 0; i < m_Car.wheels.size(); ++i) {
    const Vec3 place = chassis.m_Position + Mat3Transform(chassis.m_Rotation, m_WheelPlaces[i]);
    // Steering and rolling turn a wheel about its own centre, so they do not count as drift.
    largest = std::max(largest, std::sqrt(LengthSq(m_Car.wheels[i]->m_Position - place)));
  }
  return largest;
}

int CarRun::Size() const {
  // The chassis is the extra one; the plate is not counted.
  return static_cast<int>(m_Car.wheels.size()) + 1;
}

std::vector<std::pair<std::string, double>> CarRun::Figures() const {
  return {{"distance", DistanceDriven()},
          {"least_upright", LeastUpright()},
          {"wheel_drift_max", LargestWheelDrift()}};
}
