#pragma once

// Small image files written by the tests themselves, so every reader sees bytes we control.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// TGA with the given type and depth; pixels are RGB(A) in file row order. Type 10 stores every
// row as one repeated packet followed by raw packets.
Bytes MakeTga(int type, int bits, int width, int height, const Bytes& rgba);

// 8-bit PCX whose pixel (x, y) is palette index (x + y) % 4, palette entry i = (60 i, 10, 255 - i).
Bytes MakePcx(int width, int height);

// JPEG of a picture whose top half is one colour and bottom half another (grey when components 1);
// progressive files carry the picture in several scans.
Bytes MakeJpeg(int width, int height, int components, const Bytes& topColor,
               const Bytes& bottomColor, bool progressive = false);

// BMP with a 40-byte header: 8-bit palette or 32-bit, rows bottom-up unless topDown.
Bytes MakeBmp(int bits, int width, int height, bool topDown, const Bytes& rgb);
