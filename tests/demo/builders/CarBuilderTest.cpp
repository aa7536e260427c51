#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "demo/SceneRegistry.h"
#include "demo/builders/CarBuilder.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/BodyChecks.h"
#include "physics/dynamics/Island.h"
#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

float Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt(LengthSq(a - b));
}

class CarBuilderTest : public ::testing::Test {
 protected:
  CarBuilderTest() : m_World(CreateSceneWorld(FindSceneByName("car")->world)) {
    m_Car = BuildCar(*m_World);
    m_Plate = AddCarPlate(*m_World);
  }

  std::unique_ptr<PhysicsWorld> m_World;
  CarBodies m_Car;
  RigidBody* m_Plate;
};

TEST_F(CarBuilderTest, BuildsTheSceneCarOnItsPlate) {
  EXPECT_EQ(m_World->m_Bodies.GetBodies().size(), 6u);
  EXPECT_FLOAT_EQ(m_Car.chassis->m_Mass, 40.0f);
  EXPECT_EQ(m_Car.chassis->m_Position.y, 10.0f);
  for (size_t i = 0; i < m_Car.wheels.size(); ++i) {
    const RigidBody& wheel = *m_Car.wheels[i];
    EXPECT_FLOAT_EQ(wheel.m_Mass, car::kWheels[i].mass) << "wheel " << i;
    EXPECT_EQ(wheel.m_Position.x, car::kWheels[i].x) << "wheel " << i;
    EXPECT_EQ(wheel.m_Position.z, car::kWheels[i].z) << "wheel " << i;
  }
  EXPECT_EQ(m_Car.wheels[3]->m_Mass, 40.1f);
  // Wheel and chassis belong to the joint in that order; the front wheels start steered.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m_Car.frontJoints[i]->m_Body1, m_Car.wheels[i]);
    EXPECT_EQ(m_Car.rearJoints[i]->m_Body1, m_Car.wheels[2 + i]);
    EXPECT_EQ(m_Car.frontJoints[i]->m_Body2, m_Car.chassis);
    EXPECT_NEAR(m_Car.frontJoints[i]->m_WheelAxis.z, -std::sin(1.0f), 2e-3f);
    EXPECT_EQ(m_Car.rearJoints[i]->m_WheelAxis.x, m_Car.rearJoints[i]->m_RestAxis.x);
  }
  ASSERT_EQ(m_World->m_Solver.GetIslands().size(), 1u);
  EXPECT_EQ(m_World->m_Solver.GetIslands().front()->m_Rows, 20);
  EXPECT_TRUE(m_Plate->IsImmovable());
  EXPECT_EQ(m_Plate->m_Position.y, -10.0f);
}

struct DriveCase {
  const char* name;
  CarControls controls;
  float steering;  // expected angle
  float push;      // expected force along the chassis's z axis, in drive-force units
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const DriveCase& c, std::ostream* out) {
  *out << c.name;
}

class CarDriveTest : public CarBuilderTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(CarDriveTest, SteersTheFrontWheelsAndPushesAlongTheChassis) {
  const DriveCase& c = GetParam();
  // A chassis turned a quarter about y: its own z axis points along world x.
  m_Car.chassis->Rotate(0.0f, 1.0f, 0.0f, 1.5707963f);
  DriveCar(m_Car, c.controls);
  EXPECT_EQ(CarSteeringAngle(c.controls), c.steering);
  for (const Hinge2Joint* joint : m_Car.frontJoints) {
    const Vec3 expected = std::cos(c.steering) * joint->m_RestAxis +
                          std::sin(c.steering) * Cross(joint->m_RestAxis, joint->m_SteerAxis);
    EXPECT_EQ(joint->m_WheelAxis.x, expected.x);
    EXPECT_EQ(joint->m_WheelAxis.z, expected.z);
  }
  EXPECT_EQ(m_Car.rearJoints[0]->m_WheelAxis.z, m_Car.rearJoints[0]->m_RestAxis.z);
  // The quarter turn is good to the fast normalisation's accuracy.
  const Vec3 force = m_Car.chassis->m_Force;
  const float tolerance = 0.01f * car::kDriveForce;
  EXPECT_NEAR(force.x, c.push * car::kDriveForce, tolerance);
  EXPECT_EQ(force.y, 0.0f);
  EXPECT_NEAR(force.z, 0.0f, tolerance);
  if (c.push == 0.0f) {
    EXPECT_EQ(LengthSq(force), 0.0f) << "no push, or two that cancel exactly";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CarDriveTest,
    ::testing::Values(
        DriveCase{"NoKeys", {}, 0.0f, 0.0f},
        DriveCase{"Left", {true, false, false, false}, car::kSteeringAngle, 0.0f},
        DriveCase{"Right", {false, true, false, false}, -car::kSteeringAngle, 0.0f},
        DriveCase{"LeftAndRightSteerLeft", {true, true, false, false}, car::kSteeringAngle, 0.0f},
        DriveCase{"Forward", {false, false, true, false}, 0.0f, 1.0f},
        DriveCase{"Backward", {false, false, false, true}, 0.0f, -1.0f},
        DriveCase{"ForwardAndBackwardCancel", {false, false, true, true}, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<DriveCase>& info) { return std::string(info.param.name); });

// The scene's frame loop at about 60 frames a second: the car drops onto the plate, is driven
// forwards while steering one way, then the other, then backwards. Through landing and driving
// each wheel stays at its place on the chassis.
TEST_F(CarBuilderTest, PushedCarStaysAssembled) {
  Vec3 restOffsets[4];
  for (int i = 0; i < 4; ++i) {
    restOffsets[i] = m_Car.wheels[i]->m_Position - m_Car.chassis->m_Position;
  }
  const Vec3 start = m_Car.chassis->m_Position;
  std::uint32_t clock = 100000;
  float largestStretch = 0.0f;
  float largestAnchorDrift = 0.0f;
  constexpr int kFrames = 300;
  for (int frame = 0; frame < kFrames; ++frame) {
    clock += 16;
    m_World->Update(clock, 0.01f, 4);
    CarControls controls;
    controls.left = frame < 100;
    controls.right = frame >= 100 && frame < 200;
    controls.forward = frame < 200;
    controls.backward = frame >= 200;
    DriveCar(m_Car, controls);

    ASSERT_TRUE(IsFiniteBody(*m_Car.chassis)) << "frame " << frame;
    for (int i = 0; i < 4; ++i) {
      const RigidBody& wheel = *m_Car.wheels[i];
      ASSERT_TRUE(IsFiniteBody(wheel)) << "frame " << frame << " wheel " << i;
      const float stretch = std::fabs(Distance(wheel.m_Position, m_Car.chassis->m_Position) -
                                      std::sqrt(LengthSq(restOffsets[i])));
      const Vec3 place =
          m_Car.chassis->m_Position + Mat3Transform(m_Car.chassis->m_Rotation, restOffsets[i]);
      largestStretch = std::max(largestStretch, stretch);
      largestAnchorDrift = std::max(largestAnchorDrift, Distance(wheel.m_Position, place));
    }
  }
  EXPECT_LT(largestStretch, 0.05f) << "wheel-to-chassis distances";
  EXPECT_LT(largestAnchorDrift, 0.25f) << "wheels off their places on the chassis";
  EXPECT_GT(m_Car.chassis->m_Rotation[4], 0.95f) << "the chassis stays upright";
  // Resting on the plate (top at -9.5) on its wheels, and driven away from where it landed.
  for (const RigidBody* wheel : m_Car.wheels) {
    EXPECT_NEAR(wheel->m_Position.y, car::kPlateY + 0.5f + car::kWheelRadius, 0.05f);
  }
  const Vec3 travel = m_Car.chassis->m_Position - start;
  EXPECT_GT(std::hypot(travel.x, travel.z), 1.0f);
}

}  // namespace
