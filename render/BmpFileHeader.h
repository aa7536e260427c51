#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The file header and the 40-byte information header; the pixels follow at this offset.
constexpr std::uint32_t kBmpHeaderSize = 54;

// Bytes in a stored BMP row: the pixels padded to whole 32-bit words, as every BMP reader expects.
std::size_t BmpRowStride(std::uint32_t width, unsigned bitsPerPixel);

// Appends the file and information header of an uncompressed, bottom-up BMP whose pixel
// rows follow it directly.
void AppendBmpHeader(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height,
                     unsigned bitsPerPixel);
