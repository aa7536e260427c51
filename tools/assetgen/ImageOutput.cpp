/*
 * Turns a painted Canvas into TGA, BMP and JPEG files. For TGA and BMP, ToImage first converts the
 * floats to bytes and puts the bottom row first; SaveTga and SaveBmpWithAlpha then build the whole
 * file in memory and hand it to WriteFile, while SaveBmp leaves the format to WriteBmp. SaveJpeg
 * works straight from the canvas and feeds libjpeg one row at a time, top row first. Folders are
 * created before a file is opened.
 */
#include "tools/assetgen/ImageOutput.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "kernel/ByteWriter.h"
#include "render/BmpFileHeader.h"
#include "render/ImageFiles.h"

namespace {

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Rows bottom first, as the engine's images keep them.
Image ToImage(const Canvas& canvas, int components) {
  Image image;
  // The sizes are narrowed to 16 bits, so a canvas may be at most 65535 pixels on a side.
  image.m_Width = static_cast<std::uint16_t>(canvas.Width());
  image.m_Height = static_cast<std::uint16_t>(canvas.Height());
  image.m_Components = static_cast<std::uint16_t>(components);
  image.m_Pixels.reserve(std::size_t(canvas.Width()) * canvas.Height() * components);
  for (int y = canvas.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Rgba& p = canvas.At(x, y);
      image.m_Pixels.insert(image.m_Pixels.end(), {ToByte(p.r), ToByte(p.g), ToByte(p.b)});
      if (components == 4) image.m_Pixels.push_back(ToByte(p.a));
    }
  }
  return image;
}

void PrepareFolder(const std::filesystem::path& path) {
  // A bare file name has no parent, and there is no folder to create.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
}

[[noreturn]] void CannotWrite(const std::filesystem::path& path) {
  throw std::runtime_error("cannot write " + path.string());
}

// Pixels bottom row first as BGR or BGRA, the byte order of both TGA and BMP.
void PutBgrPixels(std::vector<std::uint8_t>& out, const Image& image) {
  // Steps one pixel at a time, so the component count must be 3 or 4. An RGB pixel 10, 20, 30
  // comes out as 30, 20, 10.
  for (std::size_t i = 0; i < image.m_Pixels.size(); i += image.m_Components) {
    out.insert(out.end(), {image.m_Pixels[i + 2], image.m_Pixels[i + 1], image.m_Pixels[i]});
    if (image.m_Components == 4) out.push_back(image.m_Pixels[i + 3]);
  }
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  PrepareFolder(path);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open also leaves the stream in a failed state and makes the write do nothing, so this
  // one check covers both.
  if (!file) CannotWrite(path);
}

}  // namespace

void SaveTga(const Canvas& canvas, const std::filesystem::path& path, bool withAlpha) {
  const Image image = ToImage(canvas, withAlpha ? 4 : 3);
  // Type 2 is uncompressed true colour; the zeros mean no identifier, no colour map and origin 0,
  // 0. Size, depth and descriptor complete the 18-byte header.
  std::vector<std::uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  AppendU16(out, image.m_Width);
  AppendU16(out, image.m_Height);
  out.push_back(withAlpha ? 32 : 24);
  out.push_back(withAlpha ? 8 : 0);  // alpha bits; origin flag 0 (bottom row first)
  PutBgrPixels(out, image);
  WriteFile(path, out);
}

void SaveBmpWithAlpha(const Canvas& canvas, const std::filesystem::path& path) {
  const Image image = ToImage(canvas, 4);
  std::vector<std::uint8_t> out;
  AppendBmpHeader(out, image.m_Width, image.m_Height, 32);
  // BMP rows must be multiples of four bytes; four-byte pixels always meet that, so no padding is
  // needed.
  PutBgrPixels(out, image);
  WriteFile(path, out);
}

void SaveJpeg(const Canvas& canvas, const std::filesystem::path& path, int quality) {
  PrepareFolder(path);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) CannotWrite(path);
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error handler must be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.get());
  info.image_width = canvas.Width();
  info.image_height = canvas.Height();
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space set above and would overwrite a quality chosen
  // earlier, so this call belongs between the two.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(std::size_t(canvas.Width()) * 3);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);  // JPEG stores the top row first
    for (int x = 0; x < canvas.Width(); ++x) {
      const Rgba& p = canvas.At(x, y);
      row[x * 3] = ToByte(p.r);
      row[x * 3 + 1] = ToByte(p.g);
      row[x * 3 + 2] = ToByte(p.b);
    }
    JSAMPROW pointer = row.data();
    // Each call advances next_scanline, which is what ends the loop.
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  // Writes out the remaining data, so it has to run before the file handle closes on return.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
}

void SaveBmp(const Canvas& canvas, const std::filesystem::path& path) {
  PrepareFolder(path);
  WriteBmp(ToImage(canvas, 3), path.string());
  if (!std::filesystem::exists(path)) CannotWrite(path);
}
