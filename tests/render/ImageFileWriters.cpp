/*
 * Builds small TGA, PCX, JPEG and BMP images in memory, with WriteBytes putting such a buffer on
 * disk. TGA, PCX and BMP are laid out byte by byte, header first, while JPEG goes through libjpeg.
 * The functions share no state, and the caller must pass sizes and pixel data that fit the chosen
 * format.
 */
#include "render/ImageFileWriters.h"

#include <cstdio>
#include <fstream>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "kernel/ByteWriter.h"

namespace {

void PutTgaPixel(Bytes& out, int bits, const std::uint8_t* rgba) {
  if (bits == 16) {
    // Keeps the top five bits of red, green and blue and leaves bit 15 clear: pure red is 255 >> 3
    // = 31, shifted to 0x7C00.
    AppendU16(out, ((rgba[0] >> 3) << 10) | ((rgba[1] >> 3) << 5) | (rgba[2] >> 3));
    return;
  }
  out.push_back(rgba[2]);
  out.push_back(rgba[1]);
  out.push_back(rgba[0]);
  if (bits == 32) out.push_back(rgba[3]);
}

}  // namespace

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes MakeTga(int type, int bits, int width, int height, const Bytes& rgba) {
  Bytes out = {0, 0, static_cast<std::uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  AppendU16(out, width);
  AppendU16(out, height);
  out.push_back(static_cast<std::uint8_t>(bits));
  // A zero descriptor puts the origin at the lower left, so the first row of `rgba` is the bottom
  // of the picture.
  out.push_back(0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = &rgba[std::size_t(y) * width * 4];
    if (type != 10) {
      for (int x = 0; x < width; ++x) PutTgaPixel(out, bits, row + x * 4);
      continue;
    }
    // Only the first pixel's colour is stored for the pair, so the two must be equal in `rgba` for
    // the file to match it.
    out.push_back(0x80 | 1);  // the first two pixels of the row as one repeated packet
    PutTgaPixel(out, bits, row);
    // A raw packet stores its count minus one, here width - 2 pixels. The width must therefore be
    // 3 to 130: at 8, the byte is 5 and six pixels follow.
    out.push_back(static_cast<std::uint8_t>(width - 3));
    for (int x = 2; x < width; ++x) PutTgaPixel(out, bits, row + x * 4);
  }
  return out;
}

Bytes MakePcx(int width, int height) {
  Bytes out(128, 0);
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  // PCX stores the last coordinate, not the size: width 300 gives 299, bytes 0x2B and 0x01.
  out[8] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  out[9] = static_cast<std::uint8_t>((width - 1) >> 8);
  out[10] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  out[11] = static_cast<std::uint8_t>((height - 1) >> 8);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t index = static_cast<std::uint8_t>((x + y) % 4);
      out.push_back(0xC1);  // a run of one, so indices never collide with run markers
      out.push_back(index);
    }
  }
  // The value 12 marks the 256-entry palette that ends the file. Pixels use entries 0 to 3 only;
  // entry 2 is (120, 10, 253).
  out.push_back(12);
  for (int i = 0; i < 256; ++i) {
    out.push_back(static_cast<std::uint8_t>(60 * i));
    out.push_back(10);
    out.push_back(static_cast<std::uint8_t>(255 - i));
  }
  return out;
}

Bytes MakeJpeg(int width, int height, int components, const Bytes& topColor,
               const Bytes& bottomColor, bool progressive) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Reads in_color_space, so that must be set first. It also resets the parameters, so quality and
  // progression come after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  Bytes row(std::size_t(width) * components);
  while (info.next_scanline < info.image_height) {
    // An odd height gives the extra row to the bottom colour: of 5 rows, 2 are top and 3 bottom.
    const Bytes& color = info.next_scanline < unsigned(height / 2) ? topColor : bottomColor;
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) row[x * components + c] = color[c];
    }
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer pointer and size are final only after jpeg_finish_compress. libjpeg allocated the
  // memory, so it is copied and then freed here.
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

Bytes MakeBmp(int bits, int width, int height, bool topDown, const Bytes& rgb) {
  // Rows are padded to whole 4-byte units: three 8-bit pixels take (24 + 31) / 32 * 4 = 4 bytes.
  // The pixel loop writes one or four bytes per pixel, so `bits` must be 8 or 32.
  const int stride = (width * bits + 31) / 32 * 4;
  const int paletteEntries = bits == 8 ? 256 : 0;
  const std::uint32_t offset = 54 + paletteEntries * 4;
  Bytes out = {'B', 'M'};
  AppendU32(out, offset + stride * height);
  AppendU32(out, 0);
  AppendU32(out, offset);
  AppendU32(out, 40);
  AppendU32(out, width);
  // A negative height marks rows stored from the top down.
  AppendU32(out, static_cast<std::uint32_t>(topDown ? -height : height));
  AppendU16(out, 1);
  AppendU16(out, bits);
  for (int i = 0; i < 6; ++i) AppendU32(out, 0);
  // Palette entry i holds the colour of pixel i, so an 8-bit file can show up to 256 pixels.
  for (int i = 0; i < paletteEntries; ++i) {
    const std::size_t p = std::size_t(i) * 3;
    out.push_back(p + 2 < rgb.size() ? rgb[p + 2] : 0);
    out.push_back(p + 1 < rgb.size() ? rgb[p + 1] : 0);
    out.push_back(p < rgb.size() ? rgb[p] : 0);
    out.push_back(0);
  }
  for (int row = 0; row < height; ++row) {
    // `rgb` is bottom row first in both cases, so the two orders show the same picture. With
    // height 2 and topDown, the first row written is y = 1.
    const int y = topDown ? height - 1 - row : row;  // y counts from the bottom
    Bytes line;
    for (int x = 0; x < width; ++x) {
      const int pixel = y * width + x;
      if (bits == 8) {
        line.push_back(static_cast<std::uint8_t>(pixel));
      } else {
        line.push_back(rgb[pixel * 3 + 2]);
        line.push_back(rgb[pixel * 3 + 1]);
        line.push_back(rgb[pixel * 3]);
        line.push_back(0xFF);
      }
    }
    line.resize(stride, 0);
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}
