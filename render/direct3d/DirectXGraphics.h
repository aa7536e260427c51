#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device/DeviceMesh.h"
#include "platform/device/MatrixStack.h"
#include "platform/device/RenderDevice.h"
#include "render/GraphicsSubsystem.h"

// The renderer on the fixed-function device of platform/device: one matrix stack per matrix
// mode whose top is written to the matching device transform after every change, render and
// texture-stage states for the switches, device meshes for the built-in shapes.
class DirectXGraphics : public GraphicsSubsystem {
 public:
  static constexpr int kMatrixStackCount = 5;

  DirectXGraphics();
  ~DirectXGraphics() override;

  void Initialize(const DisplaySettings& settings) override;
  // Safe to call again: every step skips what is gone already, so a second call only logs.
  void Shutdown() override;
  // Only with a device: the perspective projection for this aspect; the device always draws to
  // its whole back buffer.
  void Resize(int width, int height) override;
  void Present() override;
  void* GetDevice() override { return m_Device.get(); }
  void Clear() override;
  void BeginScene() override;
  void EndScene() override;
  void LoadViewMatrix(const Matrix4& m) override;
  void LoadWorldMatrix(const Matrix4& m) override;
  void LoadProjectionMatrix(const Matrix4& m) override;
  void LoadTextureMatrix(const Matrix4& m) override;
  void UpdateFrustum() override;
  void GetWorldMatrix(Matrix4& m) override;
  void GetViewMatrix(Matrix4& m) override;
  void PushMatrix() override;
  void PopMatrix() override;
  void Translate(float x, float y, float z) override;
  void Rotate(float degrees, float x, float y, float z) override;
  void Scale(float x, float y, float z) override;
  void MultMatrix(const Matrix4& m) override;
  void LoadMatrix(const Matrix4& m) override;
  void LoadIdentity() override;
  void DrawBox(float width, float height, float depth) override;
  void DrawSphere(float radius) override;
  void DrawTeapot() override;
  void SetLight(int, const Light& light) override;
  void DisableLight(int slot) override;
  void SetMaterial(const Material& material) override;
  void SetCamera(const Camera& camera) override;
  void EnableLighting() override;
  void DisableLighting() override;
  void EnableAlphaTest() override;
  void DisableAlphaTest() override;
  void EnableDepthTest() override;
  void DisableDepthTest() override;
  void EnableBlending() override;
  void DisableBlending() override;
  // A mode outside 0..4 changes nothing.
  void SetMatrixMode(int mode) override;
  // Leaves the view matrix selected.
  void BeginOverlay() override;
  void EndOverlay() override;
  void EnableEnvironmentMapUnit(int unit) override;
  void EnableEnvironmentMap() override;
  void DisableEnvironmentMapUnit(int unit) override;
  void DisableEnvironmentMap() override;
  void EnableTexturing() override;
  void DisableTexturing() override;
  void EnableWireframe() override;
  void DisableWireframe() override;
  void SetPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) override;
  void SetOrtho(float left, float right, float bottom, float top, float nearPlane,
                float farPlane) override;
  void GetPickRay(int x, int y, Vector3& origin, Vector3& direction) override;
  void SetLineWidth(float) override {}
  // Packs alpha, red, green and blue, each times 255 and truncated, into 0xAARRGGBB.
  void SetClearColor(float r, float g, float b, float a) override;
  // The device's back buffer; false without a device or when the back buffer is not the
  // window's size (the frame would not be the one the caller expects).
  bool ReadFrame(std::vector<unsigned char>& rgb) override;

  std::unique_ptr<platform::GraphicsDriver> m_Direct3D;
  std::unique_ptr<platform::RenderDevice> m_Device;
  std::array<std::unique_ptr<platform::MatrixStack>, kMatrixStackCount> m_MatrixStacks;
  platform::MatrixStack* m_CurrentStack = nullptr;
  platform::TransformKind m_CurrentTransform = platform::TransformKind::World;
  std::unique_ptr<platform::DeviceMesh> m_BoxMesh;
  std::unique_ptr<platform::DeviceMesh> m_SphereMesh;
  std::unique_ptr<platform::DeviceMesh> m_TeapotMesh;
  std::uint32_t m_ClearColor = 0;

 private:
  // Writes the current stack's top to the current device transform.
  void Apply();
  // Loads m into the stack of `mode` and its device transform.
  void LoadInto(int mode, const Matrix4& m);
  void CreateDevice();
  void SetFixedStates();
  void CreateMatrixStacks();
  void SetRenderState(platform::RenderState state, std::uint32_t value);
  void SetStage(int stage, platform::StageState state, std::uint32_t value);
  // Releases `mesh`, makes the new one and draws it.
  void DrawMesh(std::unique_ptr<platform::DeviceMesh>& mesh,
                std::unique_ptr<platform::DeviceMesh> made);
};
