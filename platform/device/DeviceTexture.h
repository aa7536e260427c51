#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class RenderDevice;

// A texture of the device with a full mip chain. Its first row is the top of the picture, so
// texture coordinate v = 0 addresses the top. Made and destroyed while its device is current.
class DeviceTexture {
 public:
  ~DeviceTexture();
  DeviceTexture(const DeviceTexture&) = delete;
  DeviceTexture& operator=(const DeviceTexture&) = delete;

  // From RGBA pixels, rows top first; null for a size of 0 or a side above kMaxPictureSide.
  static std::unique_ptr<DeviceTexture> FromPixels(const std::uint8_t* rgba, int width, int height);

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  unsigned int Name() const { return m_Name; }
  // Sets the filters of the bound texture (OpenGL filter values). Changing a texture's filters
  // is costly for the driver, so unchanged values are not given again.
  void ApplyFilters(int minification, int magnification) const;

 private:
  DeviceTexture() = default;

  unsigned int m_Name = 0;
  int m_Width = 0;
  int m_Height = 0;
  mutable int m_Minification = 0;
  mutable int m_Magnification = 0;
};

// Loads an image file (BMP, TGA, JPEG, PNG, recognised by content) into a texture; null when the
// file is missing or DecodePicture (PictureDecoder.h) refuses it.
std::unique_ptr<DeviceTexture> LoadTextureFromFile(const char* fileName);

}  // namespace platform
