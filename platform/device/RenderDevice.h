#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device/DeviceBuffers.h"
#include "platform/device/DeviceTexture.h"
#include "platform/device/DeviceTypes.h"

namespace platform {

class Window;

// What the driver tells about its device before one is made. Shader versions are major << 8 |
// minor; this device has a fixed-function pipeline only, so both are 0.0.
struct DeviceCapabilities {
  bool hardwareTransformAndLight = false;
  std::uint32_t vertexShaderVersion = 0;
  std::uint32_t pixelShaderVersion = 0;
};

enum class VertexProcessing { Software, Hardware };

// How the device presents its frames. A back-buffer size of 0 takes the window's client size.
struct PresentParameters {
  int backBufferWidth = 0;
  int backBufferHeight = 0;
  int backBufferCount = 1;
  bool windowed = true;
  bool depthStencil = true;  // 24-bit depth, 8-bit stencil
  bool waitForVerticalRetrace = false;
};

// A fixed-function device drawing into a window. The state (transforms, lights, material,
// render, sampler and texture-stage states, textures, vertex layout, stream and indices) is
// kept here and carried out at each draw call; see DeviceTypes.h for the conventions. It draws
// with the window's own OpenGL context, which it keeps current.
class RenderDevice {
 public:
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  void SetTransform(TransformKind kind, const DeviceMatrix& m);
  const DeviceMatrix& GetTransform(TransformKind kind) const;
  void SetLight(int index, const DeviceLight& light);
  void EnableLight(int index, bool on);
  const DeviceLight& GetLight(int index) const;
  bool IsLightEnabled(int index) const;
  void SetMaterial(const DeviceMaterial& material);
  const DeviceMaterial& GetMaterial() const { return m_Material; }
  void SetRenderState(RenderState state, std::uint32_t value);
  std::uint32_t GetRenderState(RenderState state) const;
  void SetSamplerState(int sampler, SamplerState state, std::uint32_t value);
  std::uint32_t GetSamplerState(int sampler, SamplerState state) const;
  void SetTextureStageState(int stage, StageState state, std::uint32_t value);
  std::uint32_t GetTextureStageState(int stage, StageState state) const;
  // The texture is not owned; null leaves the stage without a texture.
  void SetTexture(int stage, const DeviceTexture* texture);
  const DeviceTexture* GetTexture(int stage) const;

  std::unique_ptr<DeviceVertexBuffer> CreateVertexBuffer(std::size_t bytes);
  std::unique_ptr<DeviceIndexBuffer> CreateIndexBuffer(std::size_t count);
  void SetVertexLayout(std::uint32_t layout) { m_Layout = layout; }
  std::uint32_t GetVertexLayout() const { return m_Layout; }
  // Stride in bytes; the buffer is not owned.
  void SetStreamSource(const DeviceVertexBuffer* buffer, int stride);
  void SetIndices(const DeviceIndexBuffer* indices) { m_Indices = indices; }

  // `primitives` primitives from vertex `firstVertex` of the stream.
  void DrawPrimitive(PrimitiveType type, int firstVertex, int primitives);
  // `primitives` primitives from index `firstIndex`; every index is counted from `baseVertex`
  // of the stream. Draws nothing when an index would leave the stream.
  void DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int vertexCount, int firstIndex,
                            int primitives);

  // Fills the whole back buffer with the colour (0xAARRGGBB), the depth and the stencil value.
  void Clear(std::uint32_t color, float depth, std::uint32_t stencil);
  // Frame brackets: OpenGL needs none, so they only mark the frame for the caller.
  void BeginScene() {}
  void EndScene() {}
  void Present();

  // The back buffer's pixel (x, y), y counted from the bottom, as 0x00RRGGBB; for tests and
  // screenshots, before Present.
  std::uint32_t ReadPixel(int x, int y) const;
  // The whole back buffer as RGB rows, bottom row first, with its size.
  void ReadBackBuffer(std::vector<std::uint8_t>& rgb, int& width, int& height) const;
  int BackBufferWidth() const;
  int BackBufferHeight() const;

 private:
  friend class GraphicsDriver;
  RenderDevice(Window* window, const PresentParameters& parameters);

  // Carries the whole state out on OpenGL before a draw; false when nothing can be drawn.
  bool ApplyState(int baseVertex);
  void ApplyTransforms();
  void ApplyLighting();
  void ApplyRasterStates();
  void ApplyTextureStages();
  void ApplyVertexArrays(int baseVertex);

  Window* m_Window;
  PresentParameters m_Parameters;
  std::array<DeviceMatrix, static_cast<int>(TransformKind::Count)> m_Transforms;
  std::array<DeviceLight, kMaxDeviceLights> m_Lights;
  std::array<bool, kMaxDeviceLights> m_LightEnabled{};
  DeviceMaterial m_Material;
  std::array<std::uint32_t, static_cast<int>(RenderState::Count)> m_RenderStates{};
  std::array<std::array<std::uint32_t, static_cast<int>(SamplerState::Count)>, kMaxTextureStages>
      m_SamplerStates{};
  std::array<std::array<std::uint32_t, static_cast<int>(StageState::Count)>, kMaxTextureStages>
      m_StageStates{};
  std::array<const DeviceTexture*, kMaxTextureStages> m_Textures{};
  std::uint32_t m_Layout = 0;
  const DeviceVertexBuffer* m_Stream = nullptr;
  int m_Stride = 0;
  const DeviceIndexBuffer* m_Indices = nullptr;
};

// The driver object: tells the device's capabilities and makes devices.
class GraphicsDriver {
 public:
  // Null unless `version` is the one this layer implements (kVersion).
  static std::unique_ptr<GraphicsDriver> Create(int version);
  static constexpr int kVersion = 31;

  DeviceCapabilities GetCapabilities() const;
  // Null when the window has no drawing context.
  std::unique_ptr<RenderDevice> CreateDevice(Window* window, VertexProcessing processing,
                                             const PresentParameters& parameters);

 private:
  GraphicsDriver() = default;
};

}  // namespace platform
