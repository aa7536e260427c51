#pragma once

class IndexBuffer;

// Renderer-side vertices made by ResourceFactory::CreateVertexBuffer. OpenGL buffers draw from
// the caller's array itself, which must outlive them.
class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;

  // indexCount indices from firstIndex, vertex numbers counted from firstVertex; between Begin
  // and End.
  virtual void DrawIndexedRange(const IndexBuffer& indices, int firstVertex, int firstIndex,
                                int indexCount) = 0;
  // The whole index buffer with the buffer's primitive; sets up and tears down its own arrays.
  virtual void DrawIndexed(const IndexBuffer& indices) = 0;
  // All vertices with the buffer's primitive; sets up and tears down its own arrays.
  virtual void Draw() = 0;
  // count vertices from first as a fan, list or strip whatever the buffer's primitive; between
  // Begin and End.
  virtual void DrawFan(int first, int count) = 0;
  virtual void DrawTriangles(int first, int count) = 0;
  virtual void DrawStrip(int first, int count) = 0;
  // Makes the vertices current for the range operations; End undoes what Begin switched on
  // beyond the position array.
  virtual void Begin() = 0;
  virtual void End() = 0;
};

// Unsigned 32-bit indices made by ResourceFactory::CreateIndexBuffer.
class IndexBuffer {
 public:
  virtual ~IndexBuffer() = default;
};
