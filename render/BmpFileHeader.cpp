/*
 * Builds the 54 bytes that precede the pixels of an uncompressed BMP, appending the fields in file
 * order to the caller's vector. The size fields are computed from BmpRowStride, so the caller has
 * to pad its pixel rows to that same stride.
 */
#include "render/BmpFileHeader.h"

#include "kernel/ByteWriter.h"

namespace {
constexpr std::uint32_t kInfoHeaderSize = 40;
}  // namespace

std::size_t BmpRowStride(std::uint32_t width, unsigned bitsPerPixel) {
  const std::size_t rowBytes = (std::size_t{width} * bitsPerPixel + 7) / 8;
  // Five pixels at 24 bits take 15 bytes and are stored in 16.
  return (rowBytes + 3) / 4 * 4;
}

void AppendBmpHeader(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height,
                     unsigned bitsPerPixel) {
  const auto dataSize = static_cast<std::uint32_t>(BmpRowStride(width, bitsPerPixel) * height);
  out.push_back('B');
  out.push_back('M');
  AppendU32(out, kBmpHeaderSize + dataSize);
  AppendU32(out, 0);  // two reserved 16-bit words
  AppendU32(out, kBmpHeaderSize);
  AppendU32(out, kInfoHeaderSize);
  AppendU32(out, width);
  AppendU32(out, height);
  AppendU16(out, 1);  // colour planes
  AppendU16(out, bitsPerPixel);
  AppendU32(out, 0);  // no compression
  AppendU32(out, dataSize);
  for (int i = 0; i < 4; ++i) AppendU32(out, 0);  // resolution and palette counts unused
}
