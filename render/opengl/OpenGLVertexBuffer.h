#pragma once

#include <GL/gl.h>

#include "render/VertexBuffer.h"

// Draws straight from the caller's vertex array through OpenGL client arrays. The kind, chosen
// from the vertex format, decides which arrays are used; the position array, once enabled,
// stays enabled.
class OpenGLVertexBuffer : public VertexBuffer {
 public:
  // Offsets in floats inside one vertex; -1 when the kind does not use that array.
  struct Layout {
    int normal = -1;
    int color = -1;
    int texture0 = -1;
    int texture1 = -1;  // only the two-texture kind with multitexturing
  };

  // False for the formats OpenGL does not support (0x1031, 0x2031, 0x3001).
  static bool LayoutFor(int format, bool multiTexture, Layout& layout);

  OpenGLVertexBuffer(const float* vertices, int format, int vertexCount, int primitive,
                     const Layout& layout);

  void DrawIndexedRange(const IndexBuffer& indices, int firstVertex, int firstIndex,
                        int indexCount) override;
  void DrawIndexed(const IndexBuffer& indices) override;
  void Draw() override;
  void DrawFan(int first, int count) override;
  void DrawTriangles(int first, int count) override;
  void DrawStrip(int first, int count) override;
  void Begin() override;
  void End() override;

  int Format() const { return m_Format; }
  GLenum Mode() const { return m_Mode; }

 private:
  bool HasTwoTextures() const { return m_Layout.texture1 >= 0; }
  const float* Attribute(int offset) const { return m_Vertices + offset; }
  // Points and enables the arrays a plain draw uses (the two-texture kind: positions only).
  void EnableDrawArrays();
  void DisableDrawArrays();
  void EnablePositionArray();
  // The normal, colour and first-unit texture coordinate arrays the layout has.
  void EnableAttributeArrays();
  void DisableAttributeArrays();

  const float* m_Vertices;
  int m_Format;
  GLsizei m_Stride;
  GLenum m_Mode;
  int m_VertexCount;
  Layout m_Layout;
};
