#pragma once

#include "render/VertexBuffer.h"

// Keeps the caller's index pointer and count (no copy): the indices must outlive the buffer.
class OpenGLIndexBuffer : public IndexBuffer {
 public:
  OpenGLIndexBuffer(const unsigned int* indices, int count, int primitive, int vertexCount)
      : m_Indices(indices), m_Count(count), m_Primitive(primitive), m_VertexCount(vertexCount) {}

  const unsigned int* m_Indices;
  int m_Count;
  int m_Primitive;
  int m_VertexCount;
};
