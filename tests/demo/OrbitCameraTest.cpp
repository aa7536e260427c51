/*
 * Checks how UpdateOrbitCamera turns the mouse wheel and right-button drags into distance, yaw and
 * pitch, and where it then puts the eye. The call takes only the window's active flag: input is
 * set in the fixture's m_Input, and results are read from the globals g_Camera and CameraDistance.
 * Those globals carry over from one call to the next, so the table-driven tests set their start
 * values again for each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "demo/DemoState.h"
#include "demo/OrbitCamera.h"
#include "demo/scenes/Scenes.h"
#include "input/InputState.h"

namespace {

class OrbitCameraTest : public testing::Test {
 protected:
  void SetUp() override {
    CurrentScene = kEmptyScene0;
    for (float& c : CameraTarget) c = 0.0f;
    CameraTarget[1] = 2.0f;
    g_Camera.m_Yaw = 0.5f;
    g_Camera.m_Pitch = -0.5f;
    CameraDistance = 10.0f;
  }

  InputState m_Input;
};

TEST_F(OrbitCameraTest, WheelZoomsOnlyWhileTheWindowIsActiveAndNeverNearerThanOne) {
  struct Case {
    bool active;
    int wheel;
    float start, distance;
  };
  // A wheel value of 120 changes the distance by 4.8, or 0.04 per unit, so 10 becomes 14.8 or 5.2.
  // At -1200 the result would be 10 - 48 = -38, which is held at 1. The lower limit applies even
  // when the window is inactive: 0.5 becomes 1.
  const Case cases[] = {{true, 120, 10.0f, 14.8f},  {true, -120, 10.0f, 5.2f},
                        {false, 120, 10.0f, 10.0f}, {true, -1200, 10.0f, 1.0f},
                        {false, 0, 0.5f, 1.0f},     {true, 0, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "active " << c.active << ", wheel " << c.wheel << ", from " << c.start);
    CameraDistance = c.start;
    m_Input.m_Wheel = c.wheel;
    UpdateOrbitCamera(c.active);
    EXPECT_NEAR(CameraDistance, c.distance, 1e-4f);
  }
}

TEST_F(OrbitCameraTest, RightButtonTurnsAndThePitchStaysLookingDown) {
  struct Case {
    unsigned char button;
    int dx, dy;
    float yaw, pitch;
  };
  // Each unit of movement subtracts 0.01 radians: dx 10 takes yaw from 0.5 to 0.4, and dy 20 takes
  // pitch from -0.5 to -0.7. The large moves would give pitches of 9.5 and -10.5, which are held
  // at -0.1 and minus half of pi.
  const Case cases[] = {{1, 10, 20, 0.4f, -0.7f},
                        {0, 10, 20, 0.5f, -0.5f},
                        {1, 0, -1000, 0.5f, -0.1f},
                        {1, 0, 1000, 0.5f, -1.5707963f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << int(c.button) << ", " << c.dx << ", " << c.dy);
    g_Camera.m_Yaw = 0.5f;
    g_Camera.m_Pitch = -0.5f;
    m_Input.m_RightButton = c.button;
    m_Input.m_DeltaX = c.dx;
    m_Input.m_DeltaY = c.dy;
    UpdateOrbitCamera(true);
    EXPECT_NEAR(g_Camera.m_Yaw, c.yaw, 1e-5f);
    EXPECT_NEAR(g_Camera.m_Pitch, c.pitch, 1e-5f);
  }
}

// The eye sits CameraDistance behind the target along the view, the target being the scene's
// camera target, or the ball while the dominoes run.
TEST_F(OrbitCameraTest, EyeIsTheDistanceBehindTheTargetAlongTheView) {
  float ball[3] = {7.0f, 1.0f, -3.0f};
  for (int scene : {int(kEmptyScene0), int(kDominoesScene)}) {
    SCOPED_TRACE(scene);
    CurrentScene = scene;
    // The ball is placed for both scenes, so following it in the empty scene would fail: the
    // expected target is (0, 2, 0) there and (7, 1, -3) in the dominoes.
    for (int i = 0; i < 3; ++i) BallPosition[i] = ball[i];
    UpdateOrbitCamera(true);
    const float* target = scene == kDominoesScene ? ball : CameraTarget;
    const Vector3& eye = g_Camera.m_Eye;
    const Vector3& f = g_Camera.m_Forward;
    EXPECT_NEAR(g_Camera.m_LookAt.x, target[0], 1e-5f);
    EXPECT_NEAR(g_Camera.m_LookAt.y, target[1], 1e-5f);
    EXPECT_NEAR(g_Camera.m_LookAt.z, target[2], 1e-5f);
    // Going from the eye along the forward vector by CameraDistance must end at the target. This
    // gives the distance only if the forward vector has length 1, which is checked below.
    EXPECT_NEAR(eye.x + f.x * CameraDistance, target[0], 1e-4f);
    EXPECT_NEAR(eye.y + f.y * CameraDistance, target[1], 1e-4f);
    EXPECT_NEAR(eye.z + f.z * CameraDistance, target[2], 1e-4f);
    EXPECT_LT(f.y, 0.0f) << "looks down at the target";
    EXPECT_NEAR(std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z), 1.0f, 1e-4f);
  }
  CurrentScene = kEmptyScene0;
}

}  // namespace
