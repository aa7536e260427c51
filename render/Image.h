#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded picture in memory: rows one after another without padding. BMP and JPEG images are
// stored bottom row first, TGA images in file order (the texture's first row is its bottom).
struct Image {
  std::uint16_t m_Width = 0;
  std::uint16_t m_Height = 0;
  std::uint16_t m_Components = 0;  // 3 RGB, 4 RGBA, 1 for a grey JPEG
  std::vector<std::uint8_t> m_Pixels;
};

// Decoders refuse pictures above this many pixels: a hostile header could otherwise ask for
// gigabytes before any pixel data has been checked.
constexpr std::size_t kMaxImagePixels = std::size_t{1} << 26;

// True when a picture of that size fits the Image record and the pixel limit.
inline bool IsAcceptableImageSize(long width, long height) {
  return width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF &&
         static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= kMaxImagePixels;
}
