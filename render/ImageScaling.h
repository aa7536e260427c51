#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// One row of source pixels, asked for once per row from the top row down; the pointer is read
// before the next row is asked for.
using SourceRow = std::function<const std::uint8_t*(int y)>;

// Resamples interleaved 8-bit pixels by averaging the source area under each target pixel
// (partly covered source pixels count by their covered fraction), the box filter of the
// classic GLU image scaler. Only the target and a few rows are held: the source never needs to
// be in memory as a whole.
std::vector<std::uint8_t> ScalePixels(const SourceRow& row, int sourceWidth, int sourceHeight,
                                      int components, int targetWidth, int targetHeight);

// The largest power of two not above n (n >= 1).
int FloorPowerOfTwo(int n);
