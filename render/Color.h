#pragma once

#include <cstdint>

// Four floats in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  Color() = default;
  Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

  // From a packed 0xAARRGGBB value, each byte times 1/255.
  void FromPacked(std::uint32_t packed);
  static Color Packed(std::uint32_t packed) {
    Color color;
    color.FromPacked(packed);
    return color;
  }
};
