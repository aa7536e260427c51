#pragma once

#include <cstdint>
#include <memory>

#include "platform/device/RenderDevice.h"
#include "render/VertexBuffer.h"

// A copy of the caller's vertices in device memory. The three colour floats of a vertex are
// stored as one packed colour, so a vertex takes two floats' worth of space less.
class DirectXVertexBuffer : public VertexBuffer {
 public:
  DirectXVertexBuffer(platform::RenderDevice& device, const float* vertices, int format,
                      int vertexCount, int primitive);

  void DrawIndexedRange(const IndexBuffer& indices, int firstVertex, int firstIndex,
                        int indexCount) override;
  void DrawIndexed(const IndexBuffer& indices) override;
  void Draw() override;
  void DrawFan(int first, int count) override;
  void DrawTriangles(int first, int count) override;
  void DrawStrip(int first, int count) override;
  void Begin() override;
  void End() override {}

  // The device's vertex layout for an engine vertex format.
  static std::uint32_t LayoutOf(int format);
  // Bytes one vertex of this format takes in device memory.
  static int StoredSize(int format);

  int Stride() const { return m_Stride; }
  int PrimitiveCount() const { return m_PrimitiveCount; }
  std::uint32_t Layout() const { return m_Layout; }
  const platform::DeviceVertexBuffer& Buffer() const { return *m_Buffer; }

 protected:
  platform::RenderDevice& m_Device;

 private:
  void SetStream();

  int m_Stride;
  int m_PrimitiveCount;
  std::uint32_t m_Layout;
  bool m_HasType = false;
  platform::PrimitiveType m_Type = platform::PrimitiveType::TriangleList;
  std::unique_ptr<platform::DeviceVertexBuffer> m_Buffer;
};

// Vertices with two texture sets for light-mapped surfaces: between Begin and End, stage 0
// shows the texture as it is and stage 1 modulates it with the light map.
class DirectXLightMapVertexBuffer : public DirectXVertexBuffer {
 public:
  using DirectXVertexBuffer::DirectXVertexBuffer;

  void Begin() override;
  void End() override;
};
