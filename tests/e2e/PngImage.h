#pragma once

// A PNG screenshot read as RGB rows from the top, for the end-to-end tools.

#include <png.h>

#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
};

inline bool ReadPng(const char* fileName, PngImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, fileName)) return false;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}
