#pragma once

#include <cstdint>
#include <vector>

// Resamples interleaved 8-bit pixels by averaging the source area under each target pixel
// (partly covered source pixels count by their covered fraction), the box filter of the
// classic GLU image scaler.
std::vector<std::uint8_t> ScalePixels(const std::vector<std::uint8_t>& source, int sourceWidth,
                                      int sourceHeight, int components, int targetWidth,
                                      int targetHeight);

// The largest power of two not above n (n >= 1).
int FloorPowerOfTwo(int n);
