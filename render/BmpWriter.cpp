// 24-bit BMP output; the caller's image is left untouched.

#include <cstdio>
#include <memory>

#include "render/BmpFileHeader.h"
#include "render/ImageFiles.h"

// Returns without creating a file unless the image has 3 components and enough pixels. Rows are
// written in stored order under a bottom-up header, so the first row of m_Pixels must be the
// bottom one.
void WriteBmp(const Image& image, const std::string& fileName) {
  if (image.m_Components != 3 ||
      image.m_Pixels.size() < std::size_t{image.m_Width} * image.m_Height * 3) {
    return;
  }
  // The deleter closes the file on return and is not called when fopen gave null.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return;

  const std::size_t rowBytes = std::size_t{image.m_Width} * 3;
  const std::size_t stride = BmpRowStride(image.m_Width, 24);
  std::vector<std::uint8_t> out;
  out.reserve(kBmpHeaderSize + stride * image.m_Height);
  AppendBmpHeader(out, image.m_Width, image.m_Height, 24);
  for (std::size_t y = 0; y < image.m_Height; ++y) {
    const std::uint8_t* row = &image.m_Pixels[y * rowBytes];
    for (std::size_t x = 0; x < rowBytes; x += 3) {
      out.push_back(row[x + 2]);
      out.push_back(row[x + 1]);
      out.push_back(row[x]);
    }
    // Zero bytes fill the row up to the stride.
    out.resize(out.size() + (stride - rowBytes), 0);
  }
  std::fwrite(out.data(), 1, out.size(), file.get());
}
