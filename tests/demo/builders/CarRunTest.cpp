#include <gtest/gtest.h>

#include <cmath>

#include "demo/builders/CarRun.h"
#include "physics/BodyChecks.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// Resting on its wheels: each wheel's centre a wheel radius above the plate's top face.
constexpr float kWheelRestHeight = car::kPlateY + car::kPlateThickness / 2 + car::kWheelRadius;

void ExpectOnItsWheels(const CarRun& run) {
  EXPECT_GT(run.LeastUpright(), 0.95f) << "the chassis stays upright";
  EXPECT_LT(run.LargestWheelDrift(), 0.25f) << "wheels off their places on the chassis";
  for (const RigidBody* wheel : run.Car().wheels) {
    EXPECT_NEAR(wheel->m_Position.y, kWheelRestHeight, 0.05f);
    EXPECT_LT(std::fabs(wheel->m_Position.x), car::kPlateSize / 2) << "still on the plate";
    EXPECT_LT(std::fabs(wheel->m_Position.z), car::kPlateSize / 2) << "still on the plate";
  }
}

// Ten seconds of the scripted drive, Up held all along (and Left): the car lands on the plate
// and moves off along its own z axis, which the Up key pushes it along.
TEST(CarRunTest, DrivenForwardForTenSecondsMovesForwardOnItsWheels) {
  CarRun run;
  const Vec3 start = run.Car().chassis->m_Position;
  for (int frame = 0; frame < 1000; ++frame) run.RunFrame(frame);
  const RigidBody& chassis = *run.Car().chassis;
  const Vec3 travel = chassis.m_Position - start;
  const Vec3 forward(chassis.m_Rotation[2], chassis.m_Rotation[5], chassis.m_Rotation[8]);
  EXPECT_GT(Dot(travel, forward), 10.0f) << "forward along the chassis";
  EXPECT_GT(run.DistanceDriven(), 10.0f);
  ExpectOnItsWheels(run);
}

// The whole run drives out and back again without leaving the plate or coming apart.
TEST(CarRunTest, OutAndBackStaysAssembledAndUpright) {
  CarRun run;
  for (int frame = 0; frame < CarRun::kDefaultFrames; ++frame) run.RunFrame(frame);
  for (const RigidBody* body : run.World().m_Bodies.GetBodies()) {
    ASSERT_TRUE(IsFiniteBody(*body));
  }
  EXPECT_GT(run.DistanceDriven(), 40.0f);
  ExpectOnItsWheels(run);
}

// Past the out-and-back, the run drives on as someone keeping the car on its rimless plate:
// the out-and-back's keys held on took it over the edge within a minute.
TEST(CarRunTest, DrivingOnKeepsTheCarOnThePlate) {
  CarRun run;
  const Vec3 start = run.Car().chassis->m_Position;
  for (int frame = 0; frame < 12000; ++frame) run.RunFrame(frame);
  EXPECT_GT(run.DistanceDriven(), 100.0f) << "it kept moving";
  EXPECT_GT(LengthSq(run.Car().chassis->m_Position - start), 0.0f);
  ExpectOnItsWheels(run);
}

}  // namespace
