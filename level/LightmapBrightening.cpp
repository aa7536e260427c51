#include "level/LightmapBrightening.h"

#include <algorithm>

namespace {

// Scales the three values down together when the largest exceeds 1, then back to bytes.
void StoreNormalised(float v[3], std::uint8_t rgb[3]) {
  const float largest = std::max({v[0], v[1], v[2]});
  for (int c = 0; c < 3; ++c) {
    if (largest > 1.0f) v[c] /= largest;
    rgb[c] = static_cast<std::uint8_t>(v[c] * 255.0f);
  }
}

}  // namespace

void BrightenLightmapPixel(std::uint8_t rgb[3]) {
  float v[3];
  for (int c = 0; c < 3; ++c) v[c] = rgb[c] * 20.0f / 255.0f;
  StoreNormalised(v, rgb);
  for (int c = 0; c < 3; ++c) v[c] = (rgb[c] + 120.0f) / 255.0f;
  StoreNormalised(v, rgb);
}
