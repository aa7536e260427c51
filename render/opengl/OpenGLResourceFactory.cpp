/*
 * Builds the OpenGL buffers and textures behind the ResourceFactory interface. Both buffer kinds
 * keep the caller's arrays instead of copying them, while a texture's pixels go to OpenGL and its
 * name is freed by the texture object. The multitexture flag picks the vertex layout and the
 * texture class, so both agree on whether a second unit is used.
 */
#include "render/opengl/OpenGLResourceFactory.h"

#include <GL/glu.h>

#include "kernel/Kernel.h"
#include "render/ImageFiles.h"
#include "render/opengl/OpenGLIndexBuffer.h"
#include "render/opengl/OpenGLTexture.h"
#include "render/opengl/OpenGLVertexBuffer.h"

namespace {

GLenum PixelFormatOf(int components) {
  switch (components) {
    case 4:
      return GL_RGBA;
    case 1:
      return GL_LUMINANCE;  // grey JPEG pictures become grey textures
    default:
      return GL_RGB;
  }
}

}  // namespace

std::unique_ptr<VertexBuffer> OpenGLResourceFactory::CreateVertexBuffer(const float* vertices,
                                                                        int format, int vertexCount,
                                                                        int primitive) {
  OpenGLVertexBuffer::Layout layout;
  // Null for a format without an OpenGL layout, so callers must check the result.
  if (!OpenGLVertexBuffer::LayoutFor(format, m_MultiTexture, layout)) return nullptr;
  return std::make_unique<OpenGLVertexBuffer>(vertices, format, vertexCount, primitive, layout);
}

std::unique_ptr<IndexBuffer> OpenGLResourceFactory::CreateIndexBuffer(const unsigned int* indices,
                                                                      int indexCount, int primitive,
                                                                      int vertexCount) {
  return std::make_unique<OpenGLIndexBuffer>(indices, indexCount, primitive, vertexCount);
}

std::unique_ptr<Texture> OpenGLResourceFactory::LoadTexture(const char* fileName) {
  std::unique_ptr<OpenGLTexture> texture =
      m_MultiTexture ? std::make_unique<OpenGLMultiTexture>() : std::make_unique<OpenGLTexture>();
  const std::optional<Image> image = LoadImage(fileName);
  if (!image) return texture;

  glGenTextures(1, &texture->m_Name);
  // Tells OpenGL that rows have no padding: an RGB row 5 pixels wide has 15 bytes, which the
  // default alignment of 4 would read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, texture->m_Name);
  gluBuild2DMipmaps(GL_TEXTURE_2D, image->m_Components, image->m_Width, image->m_Height,
                    PixelFormatOf(image->m_Components), GL_UNSIGNED_BYTE, image->m_Pixels.data());
  // This filter needs the whole mipmap chain that gluBuild2DMipmaps makes.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, 0);
  Kernel::Log("Texture loaded    : %s\n", fileName);
  return texture;
}
