/*
 * Binds and frees OpenGL texture objects; the unit variants go back to unit 0 so that later plain
 * binds land there.
 */
#include "render/opengl/OpenGLTexture.h"

#include "render/opengl/OpenGLExtensions.h"

OpenGLTexture::~OpenGLTexture() {
  if (m_Name != 0) glDeleteTextures(1, &m_Name);
}

void OpenGLTexture::Bind() {
  glBindTexture(GL_TEXTURE_2D, m_Name);
}

void OpenGLTexture::Unbind() {
  glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLMultiTexture::BindUnit(int unit) {
  SelectTextureUnit(unit);
  glBindTexture(GL_TEXTURE_2D, m_Name);
  SelectTextureUnit(0);
}

void OpenGLMultiTexture::UnbindUnit(int unit) {
  SelectTextureUnit(unit);
  glBindTexture(GL_TEXTURE_2D, 0);
  SelectTextureUnit(0);
}
