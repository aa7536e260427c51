#pragma once

#include "demo/builders/CarBuilder.h"
#include "demo/builders/ScriptedRun.h"
#include "physics/dynamics/Vec3.h"

// The car scene: the car drops onto its plate and is driven forwards steering left, then
// backwards steering right, so that it stays on the plate. A longer run goes on as a driver
// who keeps the car on the plate: without steering, Up or Down towards the point of its path
// nearest the plate's middle, at walking pace, so it shuttles to and fro across it (the plate
// has no rim, and held steering turns the car unpredictably enough to take it over an edge
// sooner or later). The run keeps the distance driven and how well the car held together on
// the way.
class CarRun : public ScriptedRun {
 public:
  static constexpr int kForwardFrames = 1500;
  static constexpr int kDefaultFrames = 2 * kForwardFrames;
  // The shuttling driver lets go of the keys this close to the middle's point, or this fast.
  static constexpr float kShuttleDeadZone = 1.0f;
  static constexpr float kShuttleSpeed = 2.0f;

  CarRun();

  void ApplyInputs(int frame) override;
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;

  const CarBodies& Car() const { return m_Car; }
  // Length of the chassis's path so far.
  float DistanceDriven() const;
  // The lowest height of the chassis's own up axis seen so far (1 upright, below 0 upside down).
  float LeastUpright() const;
  // The farthest any wheel has strayed from its place on the chassis so far.
  float LargestWheelDrift() const;

 private:
  // Folds the current state into the figures; each frame's inputs start with it.
  void Measure();
  static CarControls OutAndBack(int frame);
  CarControls ShuttleAcrossMiddle() const;
  float Upright() const;
  float WheelDrift() const;

  CarBodies m_Car;
  Vec3 m_WheelPlaces[4];
  Vec3 m_LastChassisPosition;
  float m_Distance = 0.0f;
  float m_LeastUpright = 1.0f;
  float m_LargestWheelDrift = 0.0f;
};
