// Windows BMP (DIB) images: 1-, 4- and 8-bit palette images, 16-bit (5-5-5 or bit fields), 24-bit
// and 32-bit (plain or bit fields), bottom-up or top-down. The result is always 24-bit RGB,
// bottom row first.

#include <array>

#include "kernel/ByteReader.h"
#include "render/ImageFiles.h"

namespace {

constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Fields gathered from either header form. The 12-byte form leaves compression, colorsUsed and
// masks at their defaults, which later code reads as uncompressed with a full palette.
struct BmpHeader {
  std::uint32_t dataOffset = 0;
  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  // Negative when the file stores the top row first.
  std::int32_t height = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t compression = kCompressionNone;
  std::uint32_t colorsUsed = 0;
  std::array<std::uint32_t, 3> masks = {};  // red, green, blue
};

// One colour channel described by a bit mask, scaled to 0..255.
struct MaskChannel {
  // Finds the shift down to the lowest set bit and the largest value that fits the mask's width:
  // 0x7C00 gives shift 10 and maximum 31.
  explicit MaskChannel(std::uint32_t mask) : m_Mask(mask) {
    // A zero mask has no set bit for the loop below to find. Leaving m_Max at 0 makes the channel
    // read as 0 and avoids a division by zero.
    if (mask == 0) return;
    while (!((mask >> m_Shift) & 1u)) ++m_Shift;
    std::uint32_t bits = mask >> m_Shift;
    while (bits) {
      m_Max = (m_Max << 1) | 1u;
      bits >>= 1;
    }
  }
  std::uint8_t operator()(std::uint32_t pixel) const {
    if (m_Max == 0) return 0;
    // With mask 0x7C00, pixel 0x4000 gives 16, and 16 * 255 / 31 is 131.
    return static_cast<std::uint8_t>(((pixel & m_Mask) >> m_Shift) * 255u / m_Max);
  }
  std::uint32_t m_Mask;
  int m_Shift = 0;
  std::uint64_t m_Max = 0;
};

// False when the data runs out, the magic is not "BM", or the header size is neither 12 nor at
// least 40. The reader stops wherever the last field ended, so later steps seek to absolute
// offsets.
bool ReadHeaders(ByteReader& reader, BmpHeader& header) {
  std::uint8_t magic[2] = {};
  if (!reader.ReadBytes(magic, 2) || magic[0] != 'B' || magic[1] != 'M') return false;
  // The 8 skipped bytes are the file size and the two reserved words; neither is checked.
  if (!reader.Skip(8) || !reader.ReadU32(header.dataOffset) || !reader.ReadU32(header.headerSize)) {
    return false;
  }
  std::uint16_t planes = 0;
  // This form stores unsigned 16-bit sizes, so its height cannot be negative and the image is read
  // as bottom-up.
  if (header.headerSize == kCoreHeaderSize) {
    std::uint16_t width = 0, height = 0;
    if (!reader.ReadU16(width) || !reader.ReadU16(height) || !reader.ReadU16(planes) ||
        !reader.ReadU16(header.bitsPerPixel)) {
      return false;
    }
    header.width = width;
    header.height = height;
    return true;
  }
  if (header.headerSize < kInfoHeaderSize) return false;
  if (!reader.ReadS32(header.width) || !reader.ReadS32(header.height) || !reader.ReadU16(planes) ||
      !reader.ReadU16(header.bitsPerPixel) || !reader.ReadU32(header.compression) ||
      !reader.Skip(12) || !reader.ReadU32(header.colorsUsed) || !reader.Skip(4)) {
    return false;
  }
  if (header.compression == kCompressionBitFields) {
    // The masks follow the 40-byte header, inside the larger headers and after the plain one.
    for (std::uint32_t& mask : header.masks) {
      if (!reader.ReadU32(mask)) return false;
    }
  } else if (header.bitsPerPixel == 16) {
    header.masks = {0x7C00, 0x03E0, 0x001F};
  } else if (header.bitsPerPixel == 32) {
    header.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
  }
  return true;
}

// Run-length and other compressed kinds are refused, which lets the decoder rely on plain rows of
// one fixed stride.
bool IsSupported(const BmpHeader& header) {
  switch (header.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 24:
      return header.compression == kCompressionNone;
    case 16:
    case 32:
      return header.compression == kCompressionNone || header.compression == kCompressionBitFields;
    default:
      return false;
  }
}

// Palette entries as RGB; indices beyond the stored palette read as black.
bool ReadPalette(ByteReader& reader, const BmpHeader& header,
                 std::array<std::array<std::uint8_t, 3>, 256>& palette) {
  palette = {};
  if (header.bitsPerPixel > 8) return true;
  const std::uint32_t maxEntries = 1u << header.bitsPerPixel;
  // A count of 0 stands for the full table, and a larger count is clamped to keep the index inside
  // it: at 4 bits, both 0 and 300 give 16 entries.
  const std::uint32_t entries =
      header.colorsUsed == 0 || header.colorsUsed > maxEntries ? maxEntries : header.colorsUsed;
  // Entries are blue, green, red; the longer headers add a fourth byte, which is stepped over but
  // not used.
  const std::size_t entrySize = header.headerSize == kCoreHeaderSize ? 3 : 4;
  // The table starts after the 14-byte file header and an information header of whatever size the
  // file states.
  if (!reader.Seek(14 + header.headerSize)) return false;
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::uint8_t* entry = reader.Take(entrySize);
    // Some writers store fewer entries than they announce; the rest stay black.
    if (!entry || reader.Position() > header.dataOffset) break;
    palette[i] = {entry[2], entry[1], entry[0]};
  }
  return true;
}

// Writes header.width RGB triples to out. IsSupported has already limited the depth, so the last
// branch sees only 16 and 32 bits.
void DecodeRow(const std::uint8_t* row, const BmpHeader& header,
               const std::array<std::array<std::uint8_t, 3>, 256>& palette,
               const std::array<MaskChannel, 3>& channels, std::uint8_t* out) {
  const int bits = header.bitsPerPixel;
  for (std::int32_t x = 0; x < header.width; ++x, out += 3) {
    if (bits <= 8) {
      const std::size_t bit = static_cast<std::size_t>(x) * bits;
      // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 starts at bit 12,
      // so it reads byte 1 with shift 0, the low half.
      const int shift = 8 - bits - static_cast<int>(bit % 8);
      const unsigned index = (row[bit / 8] >> shift) & ((1u << bits) - 1u);
      out[0] = palette[index][0];
      out[1] = palette[index][1];
      out[2] = palette[index][2];
    } else if (bits == 24) {
      const std::uint8_t* p = row + std::size_t(x) * 3;
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
    } else {
      const std::uint8_t* p = row + std::size_t(x) * (bits / 8);
      std::uint32_t pixel = p[0] | (p[1] << 8);
      if (bits == 32) pixel |= (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
      for (int c = 0; c < 3; ++c) out[c] = channels[c](pixel);
    }
  }
}

}  // namespace

// Returns nullopt on any failed check; decoding starts only once the headers, the size and the
// whole pixel range have passed.
std::optional<Image> ReadBmp(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(fileName, bytes)) return std::nullopt;
  ByteReader reader(bytes);
  BmpHeader header;
  if (!ReadHeaders(reader, header) || !IsSupported(header)) return std::nullopt;

  const bool topDown = header.height < 0;
  // The sign only tells the row order; from here on the positive row count is used.
  const long height = topDown ? -static_cast<long>(header.height) : header.height;
  // Width and height come straight from the file, so this check has to stand before the stride,
  // the allocation and the 16-bit casts that use them.
  if (!IsAcceptableImageSize(header.width, height)) return std::nullopt;

  std::array<std::array<std::uint8_t, 3>, 256> palette;
  if (!ReadPalette(reader, header, palette)) return std::nullopt;
  const std::array<MaskChannel, 3> channels = {
      MaskChannel(header.masks[0]), MaskChannel(header.masks[1]), MaskChannel(header.masks[2])};

  // Rows are padded to whole 32-bit words.
  const std::size_t stride = (std::size_t(header.width) * header.bitsPerPixel + 31) / 32 * 4;
  if (!reader.Seek(header.dataOffset)) return std::nullopt;
  // Taking all rows in one piece means a file cut short is refused here, and DecodeRow needs no
  // bounds checks of its own.
  const std::uint8_t* data = reader.Take(stride * height);
  if (!data) return std::nullopt;

  Image image;
  image.m_Width = static_cast<std::uint16_t>(header.width);
  image.m_Height = static_cast<std::uint16_t>(height);
  image.m_Components = 3;
  image.m_Pixels.resize(std::size_t(header.width) * height * 3);
  for (long y = 0; y < height; ++y) {
    // Output starts with the bottom row: for a top-down file of 4 rows, output row 0 comes from
    // file row 3.
    const long fileRow = topDown ? height - 1 - y : y;
    DecodeRow(data + fileRow * stride, header, palette, channels,
              &image.m_Pixels[std::size_t(y) * header.width * 3]);
  }
  return image;
}
