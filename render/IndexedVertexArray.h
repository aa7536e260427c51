#pragma once

#include "render/VertexArray.h"

// A vertex array with its own growable index array and index buffer.
class IndexedVertexArray : public VertexArray {
 public:
  IndexedVertexArray() = default;
  ~IndexedVertexArray() override;

  // VertexBuffer::DrawIndexed with the index buffer.
  void Draw() override;
  // Also destroys the index buffer and frees the indices.
  void Clear() override;

  // Appends one index; the capacity grows as the vertices' does.
  void AddIndex(int index);
  // VertexArray::Build, then ResourceFactory::CreateIndexBuffer.
  void Build();

  // A box of the given full extents centred on the origin: 24 vertices with face normals and 36
  // indices, each face clockwise seen from outside (format 0x1001, triangle list).
  void MakeBox(float width, float height, float depth);

  std::unique_ptr<IndexBuffer> m_IndexBuffer;
  int m_IndexCapacity = 0;
  std::unique_ptr<unsigned int[]> m_Indices;
  int m_IndexCount = 0;
};
