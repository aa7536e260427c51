/*
 * Converts engine vertices to the device's layout once, at construction, then draws them from
 * device memory. The format bits drive three things that must agree: the layout flags, the stride
 * and the order in which each vertex is written. Draw and DrawIndexed select the stream
 * themselves, while the range, fan, triangle and strip calls rely on an earlier Begin. The
 * light-map variant also sets up filters, blending and two texture stages in Begin, and End puts
 * the stages back.
 */
#include "render/direct3d/DirectXVertexBuffer.h"

#include <cstring>

#include "render/VertexFormat.h"
#include "render/direct3d/DirectXIndexBuffer.h"

using platform::PrimitiveType;
using platform::StageOperation;
using platform::StageState;

namespace {

constexpr int kTextureSetBits[] = {0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x0400, 0x0800};

// Counts the set bits, wherever they are: a format with 0x0010 and 0x0040 has two sets.
int TextureSetCount(int format) {
  int sets = 0;
  for (int bit : kTextureSetBits) {
    if (format & bit) ++sets;
  }
  return sets;
}

// False for a code the device has no primitive type for.
bool TypeOf(int primitive, PrimitiveType& type) {
  switch (primitive) {
    case kTriangleList:
      type = PrimitiveType::TriangleList;
      return true;
    case kTriangleFan:
      type = PrimitiveType::TriangleFan;
      return true;
    case kTriangleStrip:
      type = PrimitiveType::TriangleStrip;
      return true;
    case kLineStrip:
      type = PrimitiveType::LineStrip;
      return true;
    case kLineList:
      type = PrimitiveType::LineList;
      return true;
    case kPointList:
      type = PrimitiveType::PointList;
      return true;
    default:
      return false;
  }
}

// r, g and b times 255, truncated, as 0xAARRGGBB with an opaque alpha.
std::uint32_t PackColor(const float* rgb) {
  // Truncates, so 0.5 gives 127.5 and then 127, and 1.0 gives 255. A negative, NaN or too large
  // value gives 0, which keeps the cast defined and stops a channel from spilling into its
  // neighbour's bits.
  const auto channel = [](float value) {
    const float scaled = value * 255.0f;
    return scaled > 0 && scaled < 256.0f ? static_cast<std::uint32_t>(scaled) : 0u;
  };
  return 0xFF000000u | (channel(rgb[0]) << 16) | (channel(rgb[1]) << 8) | channel(rgb[2]);
}

// Copies one engine vertex into its device form: position and normal floats, the packed
// colour, then the texture sets.
void StoreVertex(const float* source, int format, std::uint8_t* out) {
  // Captures out by reference, so each copy also moves the write position on; next is moved
  // separately because the colour takes a different size on each side.
  const auto copy = [&out](const float* from, int floats) {
    std::memcpy(out, from, floats * sizeof(float));
    out += floats * sizeof(float);
  };
  const float* next = source;
  if (format & kVertexPosition) {
    copy(next, 3);
    next += 3;
  }
  if (format & kVertexNormal) {
    copy(next, 3);
    next += 3;
  }
  if (format & kVertexColor) {
    const std::uint32_t packed = PackColor(next);
    std::memcpy(out, &packed, sizeof packed);
    out += sizeof packed;
    next += 3;
  }
  // Texture coordinates come last in both forms, two floats per set, so one copy takes them all.
  // Without sets it copies zero bytes.
  copy(next, 2 * TextureSetCount(format));
}

}  // namespace

std::uint32_t DirectXVertexBuffer::LayoutOf(int format) {
  std::uint32_t layout = 0;
  if (format & kVertexPosition) layout |= platform::kLayoutPosition;
  if (format & kVertexNormal) layout |= platform::kLayoutNormal;
  if (format & kVertexColor) layout |= platform::kLayoutDiffuse;
  return platform::LayoutWithTextureSets(layout, TextureSetCount(format));
}

int DirectXVertexBuffer::StoredSize(int format) {
  // The colour shrinks from three floats to one 32-bit value. Position, colour and one texture set
  // are 3 + 3 + 2 = 8 floats at the source, less 2 makes 6, or 24 bytes stored. This must match
  // what StoreVertex writes.
  const int floats = VertexSizeInFloats(format) - ((format & kVertexColor) ? 2 : 0);
  return floats * static_cast<int>(sizeof(float));
}

// The buffer size uses m_Stride, which works because m_Stride is declared before m_Buffer; members
// are initialised in declaration order. The leading :: picks the free function over the member of
// the same name.
DirectXVertexBuffer::DirectXVertexBuffer(platform::RenderDevice& device, const float* vertices,
                                         int format, int vertexCount, int primitive)
    : m_Device(device),
      m_Stride(StoredSize(format)),
      m_PrimitiveCount(::PrimitiveCount(primitive, vertexCount)),
      m_Layout(LayoutOf(format)),
      m_Buffer(device.CreateVertexBuffer(std::size_t(vertexCount > 0 ? vertexCount : 0) *
                                         std::size_t(m_Stride))) {
  // An unknown primitive code still builds the buffer, but Draw and DrawIndexed then do nothing.
  m_HasType = TypeOf(primitive, m_Type);
  const int sourceFloats = VertexSizeInFloats(format);
  std::uint8_t* out = m_Buffer->Lock();
  // Source and destination advance by different strides, since the packed colour makes the stored
  // vertex smaller. A negative count skips the loop and matches the zero-sized buffer.
  for (int i = 0; i < vertexCount; ++i) {
    StoreVertex(vertices + std::size_t(i) * sourceFloats, format, out);
    out += m_Stride;
  }
  m_Buffer->Unlock();
}

// The layout tells the device how to read the stream, so the two are set together.
void DirectXVertexBuffer::SetStream() {
  m_Device.SetVertexLayout(m_Layout);
  m_Device.SetStreamSource(m_Buffer.get(), m_Stride);
}

void DirectXVertexBuffer::Begin() {
  SetStream();
}

void DirectXVertexBuffer::Draw() {
  if (!m_HasType) return;
  SetStream();
  m_Device.DrawPrimitive(m_Type, 0, m_PrimitiveCount);
}

// The cast is unchecked: the index buffer must be one made for this renderer.
void DirectXVertexBuffer::DrawIndexed(const IndexBuffer& indices) {
  if (!m_HasType) return;
  const auto& ib = static_cast<const DirectXIndexBuffer&>(indices);
  SetStream();
  m_Device.SetIndices(ib.m_Buffer.get());
  m_Device.DrawIndexedPrimitive(m_Type, 0, ib.m_VertexCount, 0, ib.m_PrimitiveCount);
}

// Draws a triangle list whatever primitive the buffer was created with, and does not select the
// stream, so Begin must come first. 12 indices give 12 / 3 = 4 triangles.
void DirectXVertexBuffer::DrawIndexedRange(const IndexBuffer& indices, int firstVertex,
                                           int firstIndex, int indexCount) {
  const auto& ib = static_cast<const DirectXIndexBuffer&>(indices);
  m_Device.SetIndices(ib.m_Buffer.get());
  m_Device.DrawIndexedPrimitive(PrimitiveType::TriangleList, firstVertex, ib.m_VertexCount,
                                firstIndex, indexCount / 3);
}

// After the first two vertices each further one adds a triangle, so 6 vertices make 4. Needs Begin
// first.
void DirectXVertexBuffer::DrawFan(int first, int count) {
  m_Device.DrawPrimitive(PrimitiveType::TriangleFan, first, count - 2);
}

void DirectXVertexBuffer::DrawTriangles(int first, int count) {
  m_Device.DrawPrimitive(PrimitiveType::TriangleList, first, count / 3);
}

// Same count as a fan: a strip of 6 vertices makes 4 triangles.
void DirectXVertexBuffer::DrawStrip(int first, int count) {
  m_Device.DrawPrimitive(PrimitiveType::TriangleStrip, first, count - 2);
}

void DirectXLightMapVertexBuffer::Begin() {
  DirectXVertexBuffer::Begin();
  const auto linear = static_cast<std::uint32_t>(platform::TextureFilter::Linear);
  for (auto state : {platform::SamplerState::MinFilter, platform::SamplerState::MagFilter,
                     platform::SamplerState::MipFilter}) {
    m_Device.SetSamplerState(1, state, linear);
  }
  // These calls choose how alpha testing and blending work, but do not switch either on; that is
  // left to the caller.
  m_Device.SetRenderState(platform::RenderState::AlphaFunction,
                          static_cast<std::uint32_t>(platform::CompareFunction::Greater));
  m_Device.SetRenderState(platform::RenderState::AlphaReference, 128);
  m_Device.SetRenderState(platform::RenderState::SourceBlend,
                          static_cast<std::uint32_t>(platform::BlendFactor::SourceAlpha));
  m_Device.SetRenderState(platform::RenderState::DestinationBlend,
                          static_cast<std::uint32_t>(platform::BlendFactor::InverseSourceAlpha));
  const auto select = static_cast<std::uint32_t>(StageOperation::SelectTexture);
  const auto modulate = static_cast<std::uint32_t>(StageOperation::Modulate);
  // Stage 0 passes its texture through without the vertex colour, and stage 1 multiplies that
  // result by the second texture.
  m_Device.SetTextureStageState(0, StageState::ColorOperation, select);
  m_Device.SetTextureStageState(0, StageState::AlphaOperation, select);
  m_Device.SetTextureStageState(1, StageState::ColorOperation, modulate);
  m_Device.SetTextureStageState(1, StageState::AlphaOperation, modulate);
  // The device has two stages: nothing comes after stage 1.
}

// Returns stage 0 to modulating and switches stage 1 off, so later single-texture draws are not
// multiplied by the light map. The filter, alpha and blend states from Begin stay set.
void DirectXLightMapVertexBuffer::End() {
  const auto modulate = static_cast<std::uint32_t>(StageOperation::Modulate);
  const auto disable = static_cast<std::uint32_t>(StageOperation::Disable);
  m_Device.SetTextureStageState(0, StageState::ColorOperation, modulate);
  m_Device.SetTextureStageState(0, StageState::AlphaOperation, modulate);
  m_Device.SetTextureStageState(1, StageState::ColorOperation, disable);
  m_Device.SetTextureStageState(1, StageState::AlphaOperation, disable);
}
