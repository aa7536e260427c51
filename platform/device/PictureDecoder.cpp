/*
 * Turns the bytes of an image file into RGBA rows with stb_image, refusing by size and header
 * before it decodes.
 */
#include "platform/device/PictureDecoder.h"

#include <stb/stb_image.h>

#include <algorithm>

namespace platform {

std::optional<DecodedPicture> DecodePicture(const std::uint8_t* bytes, std::size_t size) {
  // The size limit also keeps the cast to int below from overflowing: 64 MiB is 67108864.
  if (bytes == nullptr || size == 0 || size > kMaxPictureFileBytes) return std::nullopt;
  const int length = static_cast<int>(size);
  int width = 0, height = 0, components = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &components)) return std::nullopt;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    return std::nullopt;
  }
  // Rows come top first whatever the file's own row order.
  stbi_set_flip_vertically_on_load(0);
  // The final 4 forces RGBA output; components still reports the file's own channel count.
  stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &components, 4);
  if (pixels == nullptr) return std::nullopt;
  DecodedPicture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
  stbi_image_free(pixels);
  return picture;
}

}  // namespace platform
