#pragma once

#include <memory>

#include "platform/device/RenderDevice.h"
#include "render/VertexBuffer.h"

// A copy of the caller's indices in device memory, with the primitive count they make.
class DirectXIndexBuffer : public IndexBuffer {
 public:
  DirectXIndexBuffer(platform::RenderDevice& device, const unsigned int* indices, int count,
                     int primitive, int vertexCount);

  std::unique_ptr<platform::DeviceIndexBuffer> m_Buffer;
  int m_IndexCount;
  int m_PrimitiveCount;
  int m_VertexCount;
};
