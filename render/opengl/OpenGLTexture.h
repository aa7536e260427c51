#pragma once

#include <GL/gl.h>

#include "render/Texture.h"

// A texture of the single-unit kind: the unit operations do nothing.
class OpenGLTexture : public Texture {
 public:
  OpenGLTexture() = default;
  ~OpenGLTexture() override;
  OpenGLTexture(const OpenGLTexture&) = delete;
  OpenGLTexture& operator=(const OpenGLTexture&) = delete;

  void BindUnit(int) override {}
  void Bind() override;
  void UnbindUnit(int) override {}
  void Unbind() override;

  GLuint m_Name = 0;  // 0 when loading failed
};

// A texture of the multitexture kind: the unit operations select the unit, bind, and select
// unit 0 again.
class OpenGLMultiTexture : public OpenGLTexture {
 public:
  void BindUnit(int unit) override;
  void UnbindUnit(int unit) override;
};
