/*
 * Draws vertex arrays that stay in the caller's memory, using the offsets that LayoutFor picks for
 * the format. Draw and DrawIndexed set up and take down the attribute arrays themselves; the
 * range, fan, triangle and strip draws use whatever arrays are current, so they belong between
 * Begin and End. The two-texture kind also needs Begin before a plain draw, since only Begin sets
 * its texture coordinates. Array state belongs to the OpenGL context, so two buffers must not
 * interleave their Begin and End pairs.
 */
#include "render/opengl/OpenGLVertexBuffer.h"

#include <cstddef>

#include "render/VertexFormat.h"
#include "render/opengl/OpenGLExtensions.h"
#include "render/opengl/OpenGLIndexBuffer.h"

namespace {

GLenum ModeOf(int primitive) {
  switch (primitive) {
    case kTriangleList:
      return GL_TRIANGLES;
    case kTriangleFan:
      return GL_TRIANGLE_FAN;
    case kTriangleStrip:
      return GL_TRIANGLE_STRIP;
    case kLineStrip:
      return GL_LINE_STRIP;
    case kLineList:
      return GL_LINES;
    default:
      return GL_POINTS;
  }
}

// The cast is unchecked, so the index buffer must be an OpenGL one.
const OpenGLIndexBuffer& AsOpenGL(const IndexBuffer& indices) {
  return static_cast<const OpenGLIndexBuffer&>(indices);
}

}  // namespace

// Offsets count floats from the start of a vertex, whose position takes floats 0 to 2. For 0x3011
// the normal starts at 3, the colour at 6 and the texture coordinates at 9. An unknown format
// succeeds with positions only.
bool OpenGLVertexBuffer::LayoutFor(int format, bool multiTexture, Layout& layout) {
  layout = Layout();
  switch (format) {
    case 0x1001:
      layout.normal = 3;
      return true;
    case 0x2001:
      layout.color = 3;
      return true;
    case 0x0011:
      layout.texture0 = 3;
      return true;
    case 0x0031:
      layout.texture0 = 3;
      // Without a second unit, texture1 stays -1 and the buffer is drawn as a single-texture one.
      if (multiTexture) layout.texture1 = 5;
      return true;
    case 0x1011:
      layout.normal = 3;
      layout.texture0 = 6;
      return true;
    case 0x2011:
      layout.color = 3;
      layout.texture0 = 6;
      return true;
    case 0x3011:
      layout.normal = 3;
      layout.color = 6;
      layout.texture0 = 9;
      return true;
    case 0x1031:
    case 0x2031:
    case 0x3001:
      return false;
    default:
      return true;  // positions only
  }
}

OpenGLVertexBuffer::OpenGLVertexBuffer(const float* vertices, int format, int vertexCount,
                                       int primitive, const Layout& layout)
    : m_Vertices(vertices),
      m_Format(format),
      m_Stride(static_cast<GLsizei>(VertexSizeInFloats(format) * sizeof(float))),
      m_Mode(ModeOf(primitive)),
      m_VertexCount(vertexCount),
      m_Layout(layout) {}

void OpenGLVertexBuffer::EnablePositionArray() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, m_Stride, m_Vertices);
}

void OpenGLVertexBuffer::EnableAttributeArrays() {
  if (m_Layout.normal >= 0) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, m_Stride, Attribute(m_Layout.normal));
  }
  if (m_Layout.color >= 0) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_FLOAT, m_Stride, Attribute(m_Layout.color));
  }
  if (m_Layout.texture0 >= 0) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, m_Stride, Attribute(m_Layout.texture0));
  }
}

void OpenGLVertexBuffer::DisableAttributeArrays() {
  if (m_Layout.normal >= 0) glDisableClientState(GL_NORMAL_ARRAY);
  if (m_Layout.color >= 0) glDisableClientState(GL_COLOR_ARRAY);
  if (m_Layout.texture0 >= 0) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void OpenGLVertexBuffer::EnableDrawArrays() {
  EnablePositionArray();
  if (HasTwoTextures()) return;  // relies on Begin for its texture coordinates
  EnableAttributeArrays();
}

void OpenGLVertexBuffer::DisableDrawArrays() {
  // Leaves the arrays that Begin enabled in place for further draws; End turns them off.
  if (HasTwoTextures()) return;
  DisableAttributeArrays();
}

void OpenGLVertexBuffer::Draw() {
  EnableDrawArrays();
  glDrawArrays(m_Mode, 0, m_VertexCount);
  DisableDrawArrays();
}

void OpenGLVertexBuffer::DrawIndexed(const IndexBuffer& indices) {
  const OpenGLIndexBuffer& ib = AsOpenGL(indices);
  EnableDrawArrays();
  // The vertex buffer's own primitive decides the mode; the one stored in the index buffer is not
  // used.
  glDrawElements(m_Mode, ib.m_Count, GL_UNSIGNED_INT, ib.m_Indices);
  DisableDrawArrays();
}

void OpenGLVertexBuffer::DrawIndexedRange(const IndexBuffer& indices, int firstVertex,
                                          int firstIndex, int indexCount) {
  const OpenGLIndexBuffer& ib = AsOpenGL(indices);
  // Moving the array start lets the indices count from firstVertex: with a 32-byte stride and
  // firstVertex 100 the shift is 3200 bytes, and index 0 fetches vertex 100.
  const std::size_t shift = std::size_t(firstVertex) * m_Stride;
  GLvoid* positions = nullptr;
  // The start is read back from OpenGL and restored after the draw, so Begin must have set it.
  glGetPointerv(GL_VERTEX_ARRAY_POINTER, &positions);
  glVertexPointer(3, GL_FLOAT, m_Stride, static_cast<const char*>(positions) + shift);
  // Only the two-texture kinds move their coordinates too; the others are drawn with v = 0.
  GLvoid* coordinates[2] = {};
  const bool moveTextures = (m_Format & kVertexTexture1) && m_Layout.texture0 >= 0;
  const int units = HasTwoTextures() ? 2 : 1;
  if (moveTextures) {
    for (int unit = 0; unit < units; ++unit) {
      // The coordinate pointer is kept per client unit, so the unit is selected before the pointer
      // is read or changed.
      SelectClientTextureUnit(unit);
      glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &coordinates[unit]);
      glTexCoordPointer(2, GL_FLOAT, m_Stride, static_cast<const char*>(coordinates[unit]) + shift);
    }
    SelectClientTextureUnit(0);
  }
  glDrawElements(m_Mode, indexCount, GL_UNSIGNED_INT, ib.m_Indices + firstIndex);
  glVertexPointer(3, GL_FLOAT, m_Stride, positions);
  if (moveTextures) {
    for (int unit = 0; unit < units; ++unit) {
      SelectClientTextureUnit(unit);
      glTexCoordPointer(2, GL_FLOAT, m_Stride, coordinates[unit]);
    }
    SelectClientTextureUnit(0);
  }
}

void OpenGLVertexBuffer::DrawFan(int first, int count) {
  glDrawArrays(GL_TRIANGLE_FAN, first, count);
}

void OpenGLVertexBuffer::DrawTriangles(int first, int count) {
  glDrawArrays(GL_TRIANGLES, first, count);
}

void OpenGLVertexBuffer::DrawStrip(int first, int count) {
  glDrawArrays(GL_TRIANGLE_STRIP, first, count);
}

void OpenGLVertexBuffer::Begin() {
  EnablePositionArray();
  EnableAttributeArrays();
  if (HasTwoTextures()) {
    SelectClientTextureUnit(1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, m_Stride, Attribute(m_Layout.texture1));
    SelectClientTextureUnit(0);
    // Client arrays and texturing follow separate unit selectors, so each is switched to unit 1
    // and back to 0.
    SelectTextureUnit(1);
    glEnable(GL_TEXTURE_2D);
    SelectTextureUnit(0);
  }
}

void OpenGLVertexBuffer::End() {
  DisableAttributeArrays();
  if (HasTwoTextures()) {
    SelectClientTextureUnit(1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    SelectClientTextureUnit(0);
    SelectTextureUnit(1);
    glDisable(GL_TEXTURE_2D);
    SelectTextureUnit(0);
  }
}
