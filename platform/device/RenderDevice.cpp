// The device's state and its driver; RenderDeviceOpenGL.cpp carries the state out.

#include "platform/device/RenderDevice.h"

#include "platform/Window.h"
#include "platform/device/DeviceMatrices.h"

namespace platform {

namespace {

// Array slot of an enum value. Count, the last name of the state enums, is the size of the array
// and so must not be used as a slot.
template <typename Enum>
std::size_t Index(Enum value) {
  return static_cast<std::size_t>(value);
}

template <typename Value>
std::uint32_t Raw(Value value) {
  return static_cast<std::uint32_t>(value);
}

bool ValidLight(int index) {
  return index >= 0 && index < kMaxDeviceLights;
}

bool ValidStage(int stage) {
  return stage >= 0 && stage < kMaxTextureStages;
}

}  // namespace

// Position, normal, diffuse and two texture sets give 12 + 12 + 4 + 8 · 2 = 44 bytes. ApplyState
// compares this with the stride and ApplyVertexArrays steps through the same sizes, so a new part
// has to be added in both places.
int VertexLayoutSize(std::uint32_t layout) {
  int bytes = 0;
  if (layout & kLayoutPosition) bytes += 12;
  if (layout & kLayoutNormal) bytes += 12;
  if (layout & kLayoutDiffuse) bytes += 4;
  return bytes + 8 * TextureSetsOf(layout);
}

// Lists use fresh vertices for each primitive, strips and fans share them: 4 triangles take 12
// vertices as a list but 6 as a strip. Zero primitives still give 2 for a strip, too few to draw a
// triangle.
int VerticesForPrimitives(PrimitiveType type, int primitives) {
  switch (type) {
    case PrimitiveType::PointList:
      return primitives;
    case PrimitiveType::LineList:
      return 2 * primitives;
    case PrimitiveType::LineStrip:
      return primitives + 1;
    case PrimitiveType::TriangleList:
      return 3 * primitives;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
      return primitives + 2;
  }
  // Reached only by a value outside the enum; the draw calls refuse a count of 0.
  return 0;
}

RenderDevice::RenderDevice(Window* window, const PresentParameters& parameters)
    : m_Window(window), m_Parameters(parameters) {
  // A default DeviceMatrix is all zeros and would collapse every vertex, so identity is put in
  // first.
  m_Transforms.fill(IdentityMatrix());
  // States not listed here keep the 0 of the zeroed array, which means off, an alpha reference of
  // 0 or a black ambient colour.
  m_RenderStates[Index(RenderState::DepthEnable)] = 1;
  m_RenderStates[Index(RenderState::DepthWriteEnable)] = 1;
  m_RenderStates[Index(RenderState::Lighting)] = 1;
  m_RenderStates[Index(RenderState::AlphaFunction)] = Raw(CompareFunction::Always);
  m_RenderStates[Index(RenderState::SourceBlend)] = Raw(BlendFactor::One);
  m_RenderStates[Index(RenderState::DestinationBlend)] = Raw(BlendFactor::Zero);
  m_RenderStates[Index(RenderState::FillMode)] = Raw(FillMode::Solid);
  m_RenderStates[Index(RenderState::CullMode)] = Raw(CullMode::CounterClockwise);
  for (auto& sampler : m_SamplerStates) {
    sampler[Index(SamplerState::MinFilter)] = Raw(TextureFilter::Point);
    sampler[Index(SamplerState::MagFilter)] = Raw(TextureFilter::Point);
    sampler[Index(SamplerState::MipFilter)] = Raw(TextureFilter::None);
  }
  for (int stage = 0; stage < kMaxTextureStages; ++stage) {
    auto& states = m_StageStates[stage];
    const bool first = stage == 0;
    states[Index(StageState::ColorOperation)] =
        Raw(first ? StageOperation::Modulate : StageOperation::Disable);
    states[Index(StageState::AlphaOperation)] =
        Raw(first ? StageOperation::SelectTexture : StageOperation::Disable);
    // Each stage starts on the texture set of its own number, without sphere mapping.
    states[Index(StageState::CoordinateIndex)] = static_cast<std::uint32_t>(stage);
    states[Index(StageState::TransformFlags)] = Raw(TextureTransform::Disable);
  }
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::SetTransform(TransformKind kind, const DeviceMatrix& m) {
  if (kind != TransformKind::Count) m_Transforms[Index(kind)] = m;
}

// A reference has to be returned in every case, so Count yields slot 0, the world matrix.
const DeviceMatrix& RenderDevice::GetTransform(TransformKind kind) const {
  return m_Transforms[kind == TransformKind::Count ? 0 : Index(kind)];
}

void RenderDevice::SetLight(int index, const DeviceLight& light) {
  if (ValidLight(index)) m_Lights[index] = light;
}

void RenderDevice::EnableLight(int index, bool on) {
  if (ValidLight(index)) m_LightEnabled[index] = on;
}

// An index outside 0..7 yields light 0; IsLightEnabled answers false for such an index.
const DeviceLight& RenderDevice::GetLight(int index) const {
  return m_Lights[ValidLight(index) ? index : 0];
}

bool RenderDevice::IsLightEnabled(int index) const {
  return ValidLight(index) && m_LightEnabled[index];
}

void RenderDevice::SetMaterial(const DeviceMaterial& material) {
  m_Material = material;
}

// Stores the raw value unchecked and makes no OpenGL call; the next draw translates it and falls
// back to a default for an unknown function, factor or mode.
void RenderDevice::SetRenderState(RenderState state, std::uint32_t value) {
  if (state != RenderState::Count) m_RenderStates[Index(state)] = value;
}

std::uint32_t RenderDevice::GetRenderState(RenderState state) const {
  return state == RenderState::Count ? 0 : m_RenderStates[Index(state)];
}

void RenderDevice::SetSamplerState(int sampler, SamplerState state, std::uint32_t value) {
  if (ValidStage(sampler) && state != SamplerState::Count) {
    m_SamplerStates[sampler][Index(state)] = value;
  }
}

std::uint32_t RenderDevice::GetSamplerState(int sampler, SamplerState state) const {
  if (!ValidStage(sampler) || state == SamplerState::Count) return 0;
  return m_SamplerStates[sampler][Index(state)];
}

void RenderDevice::SetTextureStageState(int stage, StageState state, std::uint32_t value) {
  if (ValidStage(stage) && state != StageState::Count) m_StageStates[stage][Index(state)] = value;
}

std::uint32_t RenderDevice::GetTextureStageState(int stage, StageState state) const {
  if (!ValidStage(stage) || state == StageState::Count) return 0;
  return m_StageStates[stage][Index(state)];
}

// Only the pointer is kept and it is read again at each draw, so a texture must be unset here
// before it is destroyed.
void RenderDevice::SetTexture(int stage, const DeviceTexture* texture) {
  if (ValidStage(stage)) m_Textures[stage] = texture;
}

const DeviceTexture* RenderDevice::GetTexture(int stage) const {
  return ValidStage(stage) ? m_Textures[stage] : nullptr;
}

std::unique_ptr<DeviceVertexBuffer> RenderDevice::CreateVertexBuffer(std::size_t bytes) {
  return std::make_unique<DeviceVertexBuffer>(bytes);
}

std::unique_ptr<DeviceIndexBuffer> RenderDevice::CreateIndexBuffer(std::size_t count) {
  return std::make_unique<DeviceIndexBuffer>(count);
}

// Nothing is checked until the draw call, which draws nothing for a null buffer or a stride
// smaller than the layout. The buffer must stay alive while it is set.
void RenderDevice::SetStreamSource(const DeviceVertexBuffer* buffer, int stride) {
  m_Stream = buffer;
  m_Stride = stride;
}

std::unique_ptr<GraphicsDriver> GraphicsDriver::Create(int version) {
  if (version != kVersion) return nullptr;
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<GraphicsDriver>(new GraphicsDriver());
}

DeviceCapabilities GraphicsDriver::GetCapabilities() const {
  DeviceCapabilities capabilities;
  capabilities.hardwareTransformAndLight = true;
  return capabilities;
}

// The processing choice is ignored. The window is kept as a plain pointer, so it must outlive the
// device, and its context has to become current here or no device is made.
std::unique_ptr<RenderDevice> GraphicsDriver::CreateDevice(Window* window, VertexProcessing,
                                                           const PresentParameters& parameters) {
  if (window == nullptr || !window->MakeGLContextCurrent()) return nullptr;
  return std::unique_ptr<RenderDevice>(new RenderDevice(window, parameters));
}

}  // namespace platform
