#include "demo/FrameCapture.h"

#include <stb/stb_image_write.h>

#include "render/GraphicsSubsystem.h"

void FrameCapture::Capture() {
  if (!g_Graphics->ReadFrame(m_Pixels)) return;
  m_Width = g_Graphics->m_Width;
  m_Height = g_Graphics->m_Height;
}

bool FrameCapture::SavePng(const std::string& fileName) const {
  if (m_Pixels.empty()) return false;
  // The frame's rows run bottom to top; a PNG's top to bottom.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(fileName.c_str(), m_Width, m_Height, 3, m_Pixels.data(), m_Width * 3) != 0;
}
