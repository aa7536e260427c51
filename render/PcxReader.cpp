// PCX images with 8-bit palette indices. Run-length data starts after the 128-byte header; the
// 256-colour palette sits in the last 769 bytes, introduced by the byte 12. The picture is
// rescaled to powers of two and returned as RGBA.

#include "kernel/ByteReader.h"
#include "render/ImageFiles.h"
#include "render/ImageScaling.h"

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 768;
constexpr std::uint8_t kPaletteMarker = 12;

// The run-length data row after row; a run may go on into the next row. Runs that would go past
// the last pixel are cut at the end of the picture.
class RunLengthRows {
 public:
  RunLengthRows(ByteReader& reader, std::size_t paletteStart)
      : m_Reader(reader), m_PaletteStart(paletteStart) {}

  // False when the data ends before the row is full.
  bool Next(std::vector<std::uint8_t>& row) {
    for (std::size_t written = 0; written < row.size();) {
      if (m_RunLeft == 0 && !StartRun()) return false;
      for (; m_RunLeft > 0 && written < row.size(); --m_RunLeft) row[written++] = m_Value;
    }
    return true;
  }

 private:
  bool StartRun() {
    if (m_Reader.Position() >= m_PaletteStart || !m_Reader.ReadU8(m_Value)) return false;
    m_RunLeft = 1;
    if (m_Value >= 192) {
      m_RunLeft = m_Value & 63u;
      if (m_Reader.Position() >= m_PaletteStart || !m_Reader.ReadU8(m_Value)) return false;
    }
    return true;
  }

  ByteReader& m_Reader;
  std::size_t m_PaletteStart;
  std::size_t m_RunLeft = 0;
  std::uint8_t m_Value = 0;
};

// The most pixels the run-length data between header and palette can give: a run of at most 63
// pixels costs two bytes. Checked before the picture is allocated, so a header-only file stays
// cheap.
std::size_t MostPixelsIn(std::size_t dataBytes) {
  return dataBytes / 2 * 63 + dataBytes % 2;
}

}  // namespace

std::optional<Image> ReadPcx(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(fileName, bytes)) return std::nullopt;
  ByteReader reader(bytes);

  std::uint8_t manufacturer = 0, version = 0;
  std::uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  if (!reader.ReadU8(manufacturer) || !reader.ReadU8(version) || manufacturer != 10 ||
      version != 5 || !reader.Seek(4) || !reader.ReadU16(xMin) || !reader.ReadU16(yMin) ||
      !reader.ReadU16(xMax) || !reader.ReadU16(yMax)) {
    return std::nullopt;
  }
  const long width = long{xMax} - xMin + 1;
  const long height = long{yMax} - yMin + 1;
  if (!IsAcceptableImageSize(width, height)) return std::nullopt;

  if (bytes.size() < kHeaderSize + kPaletteSize + 1) return std::nullopt;
  const std::size_t markerPosition = bytes.size() - kPaletteSize - 1;
  if (bytes[markerPosition] != kPaletteMarker) return std::nullopt;
  const std::uint8_t* palette = &bytes[markerPosition + 1];
  if (std::size_t(width) * height > MostPixelsIn(markerPosition - kHeaderSize)) return std::nullopt;

  if (!reader.Seek(kHeaderSize)) return std::nullopt;

  // Each row is expanded through the palette as the scaler takes it: only the scaled picture is
  // ever held whole.
  RunLengthRows rows(reader, markerPosition);
  std::vector<std::uint8_t> indices(width), rgba(std::size_t(width) * 4);
  bool complete = true;
  auto expandRow = [&](int) {
    complete = complete && rows.Next(indices);
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const std::uint8_t* entry = palette + indices[i] * 3;
      rgba[i * 4] = entry[0];
      rgba[i * 4 + 1] = entry[1];
      rgba[i * 4 + 2] = entry[2];
      rgba[i * 4 + 3] = 255;
    }
    return rgba.data();
  };

  Image image;
  image.m_Width = static_cast<std::uint16_t>(FloorPowerOfTwo(width));
  image.m_Height = static_cast<std::uint16_t>(FloorPowerOfTwo(height));
  image.m_Components = 4;
  image.m_Pixels = ScalePixels(expandRow, width, height, 4, image.m_Width, image.m_Height);
  if (!complete) return std::nullopt;
  return image;
}
