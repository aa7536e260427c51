#pragma once

#include "demo/builders/CarBuilder.h"
#include "demo/builders/ScriptedRun.h"
#include "physics/dynamics/Vec3.h"

// The car scene: the car drops onto its plate and is driven forwards steering left, then
// backwards steering right, so that it stays on the plate. The run keeps the distance driven
// and how well the car held together on the way.
class CarRun : public ScriptedRun {
 public:
  static constexpr int kForwardFrames = 1500;
  static constexpr int kDefaultFrames = 2 * kForwardFrames;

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
  float Upright() const;
  float WheelDrift() const;

  CarBodies m_Car;
  Vec3 m_WheelPlaces[4];
  Vec3 m_LastChassisPosition;
  float m_Distance = 0.0f;
  float m_LeastUpright = 1.0f;
  float m_LargestWheelDrift = 0.0f;
};
