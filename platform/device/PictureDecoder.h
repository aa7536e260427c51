#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// Frees pixels the picture library allocated.
struct PictureLibraryRelease {
  void operator()(std::uint8_t* pixels) const;
};

// A decoded picture: width x height RGBA pixels, rows top first, in the one buffer the picture
// library decoded into.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint8_t[], PictureLibraryRelease> rgba;
};

// The largest side a device texture may have, and the largest file the loader reads.
constexpr int kMaxPictureSide = 8192;
constexpr std::size_t kMaxPictureFileBytes = std::size_t(64) << 20;

// Decodes BMP, TGA, JPEG or PNG bytes, recognised by content. Nothing for a damaged picture, one
// of another kind, one with a side above kMaxPictureSide, one whose data is too short for the
// pixels its header claims (both checked from the header before any pixel memory is allocated) or
// more bytes than kMaxPictureFileBytes.
std::optional<DecodedPicture> DecodePicture(const std::uint8_t* bytes, std::size_t size);

}  // namespace platform
