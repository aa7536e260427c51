// TGA true-colour images, uncompressed (type 2) and run-length encoded (type 10). Rows are kept
// in file order; the origin flag is deliberately not looked at (the asset generator writes
// bottom row first, which is the texture's first row).

#include "kernel/ByteReader.h"
#include "render/ImageFiles.h"

namespace {

constexpr std::uint8_t kTypeTrueColor = 2;
constexpr std::uint8_t kTypeRunLength = 10;

// One file pixel (2, 3 or 4 bytes) to RGB or RGBA.
void StorePixel(const std::uint8_t* in, int bytesPerPixel, std::uint8_t* out) {
  if (bytesPerPixel == 2) {
    const unsigned v = in[0] | (in[1] << 8);
    out[0] = static_cast<std::uint8_t>((v >> 7) & 0xF8);
    out[1] = static_cast<std::uint8_t>((v >> 2) & 0xF8);
    out[2] = static_cast<std::uint8_t>((v << 3) & 0xFF);
    return;
  }
  out[0] = in[2];
  out[1] = in[1];
  out[2] = in[0];
  if (bytesPerPixel == 4) out[3] = in[3];
}

bool DecodeUncompressed(ByteReader& reader, int bytesPerPixel, Image& image) {
  const std::size_t count = std::size_t{image.m_Width} * image.m_Height;
  const std::uint8_t* data = reader.Take(count * bytesPerPixel);
  if (!data) return false;
  for (std::size_t i = 0; i < count; ++i) {
    StorePixel(data + i * bytesPerPixel, bytesPerPixel, &image.m_Pixels[i * image.m_Components]);
  }
  return true;
}

// A packet that would run past the last pixel is cut at the end of the picture.
bool DecodeRunLength(ByteReader& reader, int bytesPerPixel, Image& image) {
  const std::size_t count = std::size_t{image.m_Width} * image.m_Height;
  std::size_t written = 0;
  while (written < count) {
    std::uint8_t header = 0;
    if (!reader.ReadU8(header)) return false;
    const bool repeated = header >= 128;
    const std::size_t length = repeated ? header - 127u : header + 1u;
    const std::uint8_t* data = reader.Take(repeated ? bytesPerPixel : length * bytesPerPixel);
    if (!data) return false;
    for (std::size_t i = 0; i < length && written < count; ++i, ++written) {
      const std::uint8_t* in = repeated ? data : data + i * bytesPerPixel;
      StorePixel(in, bytesPerPixel, &image.m_Pixels[written * image.m_Components]);
    }
  }
  return true;
}

// Whether the bytes left can hold a picture of that many pixels at all: a run-length packet of
// at most 128 pixels still costs its header byte and one pixel. A header-only file must not cost
// the whole picture's memory before the decoder finds no data.
bool CanHoldPixels(std::size_t remaining, std::size_t pixels, int bytesPerPixel, bool runLength) {
  if (!runLength) return pixels <= remaining / bytesPerPixel;
  return pixels <= remaining / (1u + bytesPerPixel) * 128u;
}

}  // namespace

std::optional<Image> ReadTga(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(fileName, bytes)) return std::nullopt;
  ByteReader reader(bytes);

  std::uint8_t idLength = 0, colorMapType = 0, type = 0, bitsPerPixel = 0, descriptor = 0;
  std::uint16_t mapFirst = 0, mapLength = 0, width = 0, height = 0;
  std::uint8_t mapEntryBits = 0;
  if (!reader.ReadU8(idLength) || !reader.ReadU8(colorMapType) || !reader.ReadU8(type) ||
      !reader.ReadU16(mapFirst) || !reader.ReadU16(mapLength) || !reader.ReadU8(mapEntryBits) ||
      !reader.Skip(4) || !reader.ReadU16(width) || !reader.ReadU16(height) ||
      !reader.ReadU8(bitsPerPixel) || !reader.ReadU8(descriptor) || !reader.Skip(idLength)) {
    return std::nullopt;
  }
  // A true-colour file may still carry a colour map nobody needs; step over it.
  if (colorMapType != 0 && !reader.Skip(std::size_t{mapLength} * ((mapEntryBits + 7) / 8))) {
    return std::nullopt;
  }
  if (type != kTypeTrueColor && type != kTypeRunLength) return std::nullopt;
  if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return std::nullopt;
  if (!IsAcceptableImageSize(width, height)) return std::nullopt;

  const int bytesPerPixel = bitsPerPixel / 8;
  if (!CanHoldPixels(reader.Remaining(), std::size_t{width} * height, bytesPerPixel,
                     type == kTypeRunLength)) {
    return std::nullopt;
  }
  Image image;
  image.m_Width = width;
  image.m_Height = height;
  image.m_Components = static_cast<std::uint16_t>(bytesPerPixel == 2 ? 3 : bytesPerPixel);
  image.m_Pixels.resize(std::size_t{width} * height * image.m_Components);
  const bool decoded = type == kTypeRunLength ? DecodeRunLength(reader, bytesPerPixel, image)
                                              : DecodeUncompressed(reader, bytesPerPixel, image);
  if (!decoded) return std::nullopt;
  return image;
}
