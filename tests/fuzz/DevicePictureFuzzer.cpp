#include <cstdlib>

#include "platform/device/PictureDecoder.h"

// The Direct3D renderer's texture files: a decoded picture holds exactly its RGBA pixels, within
// the device's limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<platform::DecodedPicture> picture = platform::DecodePicture(data, size);
  if (!picture) return 0;
  if (picture->width <= 0 || picture->height <= 0 || picture->width > platform::kMaxPictureSide ||
      picture->height > platform::kMaxPictureSide) {
    std::abort();
  }
  // The last pixel's last byte is there to be read (AddressSanitizer checks the access).
  volatile std::uint8_t last = picture->rgba[std::size_t(picture->width) * picture->height * 4 - 1];
  (void)last;
  return 0;
}
