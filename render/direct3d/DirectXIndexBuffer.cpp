/*
 * Copies the caller's indices into a device buffer once, at construction, and derives the
 * primitive count that indexed draws later hand to the device.
 */
#include "render/direct3d/DirectXIndexBuffer.h"

#include <algorithm>

#include "render/VertexFormat.h"

DirectXIndexBuffer::DirectXIndexBuffer(platform::RenderDevice& device, const unsigned int* indices,
                                       int count, int primitive, int vertexCount)
    : m_Buffer(device.CreateIndexBuffer(std::size_t(count > 0 ? count : 0))),
      m_IndexCount(count > 0 ? count : 0),
      m_PrimitiveCount(PrimitiveCount(primitive, m_IndexCount)),
      m_VertexCount(vertexCount) {
  // The count is already clamped, so a negative one copies nothing.
  std::copy_n(indices, m_IndexCount, m_Buffer->Lock());
  m_Buffer->Unlock();
}
