#include "demo/FrameCapture.h"

#include <GL/gl.h>
#include <stb/stb_image_write.h>

void FrameCapture::Capture(int width, int height) {
  if (width <= 0 || height <= 0) return;
  m_Width = width;
  m_Height = height;
  m_Pixels.resize(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, m_Pixels.data());
}

bool FrameCapture::SavePng(const std::string& fileName) const {
  if (m_Pixels.empty()) return false;
  // The frame's rows run bottom to top; a PNG's top to bottom.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(fileName.c_str(), m_Width, m_Height, 3, m_Pixels.data(), m_Width * 3) != 0;
}
