#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A decoded picture: RGBA pixels, rows top first.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The largest side a device texture may have, and the largest file the loader reads.
constexpr int kMaxPictureSide = 8192;
constexpr std::size_t kMaxPictureFileBytes = std::size_t(64) << 20;

// Decodes BMP, TGA, JPEG or PNG bytes, recognised by content. Nothing for a damaged or unknown
// picture, one with a side above kMaxPictureSide (checked from the header before any pixel
// memory is allocated) or more bytes than kMaxPictureFileBytes.
std::optional<DecodedPicture> DecodePicture(const std::uint8_t* bytes, std::size_t size);

}  // namespace platform
