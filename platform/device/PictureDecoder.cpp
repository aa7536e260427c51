#include "platform/device/PictureDecoder.h"

#include <stb/stb_image.h>

#include "platform/device/PictureClaim.h"

namespace platform {

void PictureLibraryRelease::operator()(std::uint8_t* pixels) const {
  stbi_image_free(pixels);
}

std::optional<DecodedPicture> DecodePicture(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0 || size > kMaxPictureFileBytes) return std::nullopt;
  const int length = static_cast<int>(size);
  int width = 0, height = 0, components = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &components)) return std::nullopt;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    return std::nullopt;
  }
  // The library would fill what a short file lacks with nothing, at the claimed size.
  if (!CarriesItsClaim(bytes, size, width, height)) return std::nullopt;
  // Rows come top first whatever the file's own row order.
  stbi_set_flip_vertically_on_load(0);
  stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &components, 4);
  if (pixels == nullptr) return std::nullopt;
  DecodedPicture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.reset(pixels);
  return picture;
}

}  // namespace platform
