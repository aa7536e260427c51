#pragma once

#include <cstdint>

// Lightmaps are stored dark; this lifts one RGB pixel in place: a strong gain that keeps the hue
// when a channel would overflow, then a floor of 120 so unlit corners are never black.
void BrightenLightmapPixel(std::uint8_t rgb[3]);
