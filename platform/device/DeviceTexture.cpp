/*
 * Turns raw RGBA pixels or encoded picture files into mipmapped OpenGL textures. File loading ends
 * in FromPixels, so both routes pass its size check. All OpenGL calls act on the current context.
 */
#include "platform/device/DeviceTexture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <fstream>
#include <vector>

#include "platform/device/PictureDecoder.h"

namespace platform {

DeviceTexture::~DeviceTexture() {
  if (m_Name != 0) glDeleteTextures(1, &m_Name);
}

std::unique_ptr<DeviceTexture> DeviceTexture::FromPixels(const std::uint8_t* rgba, int width,
                                                         int height) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    return nullptr;
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<DeviceTexture> texture(new DeviceTexture());
  texture->m_Width = width;
  texture->m_Height = height;
  // Remembers the caller's binding, which is put back once the texture is built.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glGenTextures(1, &texture->m_Name);
  glBindTexture(GL_TEXTURE_2D, texture->m_Name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rescales to powers of two and builds every mip level down to 1 x 1.
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  return texture;
}

// The remembered values start at 0, which is no OpenGL filter, so the first call sets both. This
// texture must be bound, or another one's filters change.
void DeviceTexture::ApplyFilters(int minification, int magnification) const {
  if (minification != m_Minification) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
    m_Minification = minification;
  }
  if (magnification != m_Magnification) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    m_Magnification = magnification;
  }
}

std::unique_ptr<DeviceTexture> LoadTextureFromFile(const char* fileName) {
  // Opening at the end makes tellg give the file's size.
  std::ifstream file(fileName, std::ios::binary | std::ios::ate);
  if (!file) return nullptr;
  const std::streamoff size = file.tellg();
  // Catches an empty file and tellg's -1 before the unsigned cast.
  if (size <= 0 || std::size_t(size) > kMaxPictureFileBytes) return nullptr;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
  const std::optional<DecodedPicture> picture = DecodePicture(bytes.data(), bytes.size());
  if (!picture) return nullptr;
  return DeviceTexture::FromPixels(picture->rgba.get(), picture->width, picture->height);
}

}  // namespace platform
