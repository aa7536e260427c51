/*
 * Drives UpdateOrbitCamera with set mouse input and checks the distance, the angles and the eye it
 * leaves in the host. The input is not passed in, so the fixture's InputState has to be alive when
 * the update runs. Distance, yaw and pitch build on their previous values, which is why each table
 * case sets its start again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "demo/OrbitCamera.h"
#include "demo/SceneHost.h"
#include "demo/SceneRegistry.h"
#include "demo/scenes/Scenes.h"
#include "input/InputState.h"

namespace {

class OrbitCameraTest : public testing::Test {
 protected:
  void SetUp() override {
    m_Host.m_CameraTarget[1] = 2.0f;
    m_Host.m_Camera.m_Yaw = 0.5f;
    m_Host.m_Camera.m_Pitch = -0.5f;
    m_Host.m_CameraDistance = 10.0f;
  }

  InputState m_Input;
  // No scene switched to: the camera orbits the host's target.
  SceneHost m_Host;
};

TEST_F(OrbitCameraTest, WheelZoomsOnlyWhileTheWindowIsActiveAndNeverNearerThanOne) {
  struct Case {
    bool active;
    int wheel;
    float start, distance;
  };
  // One wheel unit counts 0.04: 120 takes 10 to 14.8, while -1200 would give -38 and is held at 1.
  // The fifth case shows that the lower limit also applies while the window is inactive and the
  // wheel is ignored.
  const Case cases[] = {{true, 120, 10.0f, 14.8f},  {true, -120, 10.0f, 5.2f},
                        {false, 120, 10.0f, 10.0f}, {true, -1200, 10.0f, 1.0f},
                        {false, 0, 0.5f, 1.0f},     {true, 0, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "active " << c.active << ", wheel " << c.wheel << ", from " << c.start);
    m_Host.m_CameraDistance = c.start;
    m_Input.m_Wheel = c.wheel;
    UpdateOrbitCamera(m_Host, c.active);
    EXPECT_NEAR(m_Host.m_CameraDistance, c.distance, 1e-4f);
  }
}

TEST_F(OrbitCameraTest, RightButtonTurnsAndThePitchStaysLookingDown) {
  struct Case {
    unsigned char button;
    int dx, dy;
    float yaw, pitch;
  };
  // One unit of movement turns 0.01 radians against its sign: 10 takes the yaw from 0.5 to 0.4,
  // and 20 takes the pitch from -0.5 to -0.7. The last two cases would reach 9.5 and -10.5 and end
  // on the limits, -0.1 and straight down.
  const Case cases[] = {{1, 10, 20, 0.4f, -0.7f},
                        {0, 10, 20, 0.5f, -0.5f},
                        {1, 0, -1000, 0.5f, -0.1f},
                        {1, 0, 1000, 0.5f, -1.5707963f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << int(c.button) << ", " << c.dx << ", " << c.dy);
    m_Host.m_Camera.m_Yaw = 0.5f;
    m_Host.m_Camera.m_Pitch = -0.5f;
    m_Input.m_RightButton = c.button;
    m_Input.m_DeltaX = c.dx;
    m_Input.m_DeltaY = c.dy;
    UpdateOrbitCamera(m_Host, true);
    EXPECT_NEAR(m_Host.m_Camera.m_Yaw, c.yaw, 1e-5f);
    EXPECT_NEAR(m_Host.m_Camera.m_Pitch, c.pitch, 1e-5f);
  }
}

// The eye sits m_CameraDistance behind the target along the view, the target being the host's
// camera target, or the point the scene's row names: the ball while the dominoes run.
TEST_F(OrbitCameraTest, EyeIsTheDistanceBehindTheTargetAlongTheView) {
  UpdateOrbitCamera(m_Host, true);
  const float* target = m_Host.m_CameraTarget;
  const Vector3& eye = m_Host.m_Camera.m_Eye;
  const Vector3& f = m_Host.m_Camera.m_Forward;
  EXPECT_NEAR(m_Host.m_Camera.m_LookAt.x, target[0], 1e-5f);
  EXPECT_NEAR(m_Host.m_Camera.m_LookAt.y, target[1], 1e-5f);
  EXPECT_NEAR(m_Host.m_Camera.m_LookAt.z, target[2], 1e-5f);
  // Going from the eye along the forward direction for the camera distance has to arrive at the
  // target, checked axis by axis.
  EXPECT_NEAR(eye.x + f.x * m_Host.m_CameraDistance, target[0], 1e-4f);
  EXPECT_NEAR(eye.y + f.y * m_Host.m_CameraDistance, target[1], 1e-4f);
  EXPECT_NEAR(eye.z + f.z * m_Host.m_CameraDistance, target[2], 1e-4f);
  EXPECT_LT(f.y, 0.0f) << "looks down at the target";
  EXPECT_NEAR(std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z), 1.0f, 1e-4f);
  // Compares addresses: the row points at BallPosition itself, so the camera can read the ball's
  // current place and not a copy of it.
  EXPECT_EQ(FindSceneByName("dominoes")->cameraTarget, BallPosition);
}

}  // namespace
