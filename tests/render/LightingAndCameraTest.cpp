/*
 * Checks how packed colours unpack, what the default material holds, how lights take and return
 * slots, and how the camera derives its axes from yaw, pitch and roll. No renderer is started
 * here. Light slots are counted across the whole program, so each light test destroys its lights
 * before it ends and checks that the count is back at zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "render/Camera.h"
#include "render/Color.h"
#include "render/Light.h"
#include "render/Material.h"

namespace {

// The tolerance absorbs rounding: 1.5707963f is not exactly a quarter turn, so its cosine comes
// out near -4e-8 instead of 0.
void ExpectVector(const Vector3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-6f);
  EXPECT_NEAR(v.y, y, 1e-6f);
  EXPECT_NEAR(v.z, z, 1e-6f);
}

TEST(ColorTest, FromPackedTakesBytesInArgbOrder) {
  Color grey;
  grey.FromPacked(0x7F7F7F7F);
  for (float component : {grey.r, grey.g, grey.b, grey.a}) {
    EXPECT_FLOAT_EQ(component, 127 * 0.003921569f);
  }
  // Four different bytes pin the order, which the grey value above cannot: 10 is alpha, FF red, 80
  // green and 00 blue.
  const Color mixed = Color::Packed(0x10FF8000);
  EXPECT_FLOAT_EQ(mixed.r, 1.0f * 255 * 0.003921569f);
  EXPECT_FLOAT_EQ(mixed.g, 128 * 0.003921569f);
  EXPECT_FLOAT_EQ(mixed.b, 0.0f);
  EXPECT_FLOAT_EQ(mixed.a, 16 * 0.003921569f);
}

TEST(MaterialTest, DefaultMaterialIsBlackAmbientWhiteDiffuseGreySpecular) {
  const float half = 127 * 0.003921569f;
  EXPECT_FLOAT_EQ(g_DefaultMaterial.m_Ambient.r, 0.0f);
  EXPECT_FLOAT_EQ(g_DefaultMaterial.m_Ambient.a, half);
  EXPECT_FLOAT_EQ(g_DefaultMaterial.m_Diffuse.g, 1.0f);
  EXPECT_FLOAT_EQ(g_DefaultMaterial.m_Diffuse.a, half);
  EXPECT_FLOAT_EQ(g_DefaultMaterial.m_Specular.b, half);
  EXPECT_FLOAT_EQ(g_DefaultMaterial.m_Emissive.a, 0.0f);
  EXPECT_FLOAT_EQ(g_DefaultMaterial.m_Power, 1.0f);
}

std::unique_ptr<Light> MakeLight() {
  return std::make_unique<Light>(Vector3(0, -1, 0), Color(1, 1, 1, 1), Color(), Color());
}

TEST(LightTest, SlotsAreHandedOutAndBackInNestedOrder) {
  // The slots expected below are 0 and 1, which holds only if no earlier test left a light alive.
  ASSERT_EQ(Light::Count(), 0);
  auto first = MakeLight();
  auto second = MakeLight();
  EXPECT_EQ(first->m_Slot, 0);
  EXPECT_EQ(second->m_Slot, 1);
  EXPECT_EQ(second->m_Type, Light::kDirectional);
  // The newest light goes first, so slot 1 is free again while the first light keeps slot 0.
  second.reset();
  auto third = MakeLight();
  EXPECT_EQ(third->m_Slot, 1);
  third.reset();
  first.reset();
  EXPECT_EQ(Light::Count(), 0);
}

TEST(LightTest, NinthLightGetsNoSlotAndIsLoggedWithoutTakingOneBack) {
  const auto previous = std::filesystem::current_path();
  const auto folder = std::filesystem::temp_directory_path() / "pellix-light-test";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  // The log is compared as a whole below, so lines left by an interrupted earlier run must go.
  std::filesystem::remove("log.txt");
  {
    std::vector<std::unique_ptr<Light>> eight;
    for (int i = 0; i < 8; ++i) eight.push_back(MakeLight());
    auto ninth = MakeLight();
    EXPECT_EQ(ninth->m_Slot, Light::kNoSlot);
    // If destroying a light without a slot lowered the count, the next light would wrongly get
    // one.
    ninth.reset();
    // The eight slots are still all taken: another light gets none either.
    EXPECT_EQ(MakeLight()->m_Slot, Light::kNoSlot);
    while (!eight.empty()) eight.pop_back();
  }
  EXPECT_EQ(Light::Count(), 0);
  std::stringstream log;
  log << std::ifstream("log.txt").rdbuf();
  EXPECT_EQ(log.str(),
            "Can't create more than 8 light sources!\nCan't create more than 8 light sources!\n");
  // Leave the folder before deleting it, and put the directory back for the tests that follow.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

TEST(CameraTest, SetLooksAlongMinusZWithAllAnglesZero) {
  Camera camera;
  camera.Set(0, 0, 100, 0, 0, 0);
  ExpectVector(camera.m_Forward, 0, 0, -1);
  ExpectVector(camera.m_LookAt, 0, 0, 99);
  ExpectVector(camera.m_Up, 0, 1, 0);
  ExpectVector(camera.m_Right, 1, 0, 0);
}

TEST(CameraTest, YawPitchAndRollTurnTheFrame) {
  Camera camera;
  camera.Set(1, 2, 3, 1.5707963f, 0, 0);  // a quarter turn about y looks along +x
  ExpectVector(camera.m_Forward, 1, 0, 0);
  ExpectVector(camera.m_LookAt, 2, 2, 3);
  camera.Set(0, 0, 0, 0, 0.5f, 0);  // pitch raises the view
  EXPECT_NEAR(camera.m_Forward.y, std::sin(0.5f), 1e-6f);
  EXPECT_NEAR(camera.m_Up.y, std::cos(0.5f), 1e-6f);
  camera.Set(0, 0, 0, 0, 0, 1.5707963f);  // roll tips the up vector to -x
  ExpectVector(camera.m_Up, -1, 0, 0);
  ExpectVector(camera.m_Right, 0, 1, 0);
}

TEST(CameraTest, RotateAddsWithoutLimitsOrUpdate) {
  Camera camera;
  camera.Set(0, 0, 0, 0, 0, 0);
  camera.Rotate(0.5f, -2.0f, 0.25f);
  // Twice -2 gives -4, past a half turn, and the pitch is neither clamped nor wrapped. The forward
  // vector still holds what Set computed.
  camera.Rotate(0.5f, -2.0f, 0.25f);
  EXPECT_FLOAT_EQ(camera.m_Yaw, 1.0f);
  EXPECT_FLOAT_EQ(camera.m_Pitch, -4.0f);
  EXPECT_FLOAT_EQ(camera.m_Roll, 0.5f);
  ExpectVector(camera.m_Forward, 0, 0, -1);
}

}  // namespace
