#include "platform/device/PictureClaim.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kTgaHeaderSize = 18;
// A BMP run-length run holds at most 255 pixels.
constexpr std::size_t kBmpMostPixelsPerRun = 255;
constexpr std::size_t kJpegBlocksPerByte = 8;

std::uint32_t Little(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

bool StartsWith(const std::uint8_t* bytes, std::size_t size, const char* magic, std::size_t n) {
  return size >= n && std::memcmp(bytes, magic, n) == 0;
}

bool BmpCarries(const std::uint8_t* bytes, std::size_t size, std::size_t pixels, std::size_t width,
                std::size_t height) {
  if (size < 30) return false;
  const std::size_t dataOffset = Little(bytes + 10, 4);
  const std::size_t headerSize = Little(bytes + 14, 4);
  if (dataOffset > size) return false;
  const std::size_t data = size - dataOffset;
  std::size_t bitsPerPixel = 0, compression = 0;
  if (headerSize == 12) {
    bitsPerPixel = Little(bytes + 24, 2);
  } else {
    if (size < 34) return false;
    bitsPerPixel = Little(bytes + 28, 2);
    compression = Little(bytes + 30, 4);
  }
  // Run-length BMPs: two bytes a run.
  if (compression == 1 || compression == 2) return pixels <= data / 2 * kBmpMostPixelsPerRun;
  const std::size_t stride = (width * bitsPerPixel + 31) / 32 * 4;
  return stride * height <= data;
}

bool TgaCarries(const std::uint8_t* bytes, std::size_t size, std::size_t pixels) {
  if (size < kTgaHeaderSize) return false;
  const int type = bytes[2];
  const std::size_t colourMap = Little(bytes + 5, 2) * ((bytes[7] + 7u) / 8u);
  const std::size_t start = kTgaHeaderSize + bytes[0] + (bytes[1] != 0 ? colourMap : 0);
  if (start > size) return false;
  const std::size_t remaining = size - start;
  const std::size_t bytesPerPixel = std::max<std::size_t>(1, (bytes[16] + 7u) / 8u);
  if (type < 9) return pixels <= remaining / bytesPerPixel;
  // Run-length packets: a header byte, then one pixel repeated or up to 128 pixels as they are.
  std::size_t at = start;
  for (std::size_t count = 0; count < pixels;) {
    if (at >= size) return false;
    const std::uint8_t header = bytes[at++];
    const std::size_t length = (header & 0x7Fu) + 1;
    const std::size_t data = header & 0x80u ? bytesPerPixel : length * bytesPerPixel;
    if (size - at < data) return false;
    at += data;
    count += length;
  }
  return true;
}

// Huffman-coded data spends at least a bit on every block, and the file ends with its end
// marker after its first scan (the coded data itself never holds that marker).
bool JpegCarries(const std::uint8_t* bytes, std::size_t size, std::size_t width,
                 std::size_t height) {
  if (((width + 7) / 8) * ((height + 7) / 8) > size * kJpegBlocksPerByte) return false;
  const std::uint8_t* end = bytes + size;
  const std::uint8_t startOfScan[] = {0xFF, 0xDA}, endOfImage[] = {0xFF, 0xD9};
  const std::uint8_t* scan = std::search(bytes, end, startOfScan, startOfScan + 2);
  return std::search(scan, end, endOfImage, endOfImage + 2) != end;
}

}  // namespace

bool CarriesItsClaim(const std::uint8_t* bytes, std::size_t size, int width, int height) {
  const std::size_t w = std::size_t(width), h = std::size_t(height), pixels = w * h;
  if (StartsWith(bytes, size, "\xFF\xD8\xFF", 3)) return JpegCarries(bytes, size, w, h);
  if (StartsWith(bytes, size, "BM", 2)) return BmpCarries(bytes, size, pixels, w, h);
  // PNG fails by itself when its data runs out.
  if (StartsWith(bytes, size, "\x89PNG", 4)) return true;
  // The library's other kinds (GIF, PSD, PNM, Radiance, Softimage) are no texture files of ours;
  // its PNM reader reads past the end of a short file.
  for (const char* magic : {"GIF8", "8BPS", "P5", "P6", "#?", "\x53\x80\xF6\x34"}) {
    if (StartsWith(bytes, size, magic, std::strlen(magic))) return false;
  }
  return TgaCarries(bytes, size, pixels);
}

}  // namespace platform
