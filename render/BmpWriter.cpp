// 24-bit BMP output. Rows are padded to whole 32-bit words as every BMP reader expects; the
// caller's image is left untouched.

#include <cstdio>
#include <memory>

#include "render/ImageFiles.h"

namespace {

void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

void WriteBmp(const Image& image, const std::string& fileName) {
  if (image.m_Components != 3 ||
      image.m_Pixels.size() < std::size_t{image.m_Width} * image.m_Height * 3) {
    return;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return;

  const std::size_t rowBytes = std::size_t{image.m_Width} * 3;
  const std::size_t stride = (rowBytes + 3) / 4 * 4;
  const auto dataSize = static_cast<std::uint32_t>(stride * image.m_Height);
  std::vector<std::uint8_t> out;
  out.reserve(54 + dataSize);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, 54 + dataSize);
  PutU32(out, 0);  // two reserved 16-bit words
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, image.m_Width);
  PutU32(out, image.m_Height);
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);  // no compression
  PutU32(out, dataSize);
  for (int i = 0; i < 4; ++i) PutU32(out, 0);
  for (std::size_t y = 0; y < image.m_Height; ++y) {
    const std::uint8_t* row = &image.m_Pixels[y * rowBytes];
    for (std::size_t x = 0; x < rowBytes; x += 3) {
      out.push_back(row[x + 2]);
      out.push_back(row[x + 1]);
      out.push_back(row[x]);
    }
    out.resize(out.size() + (stride - rowBytes), 0);
  }
  std::fwrite(out.data(), 1, out.size(), file.get());
}
