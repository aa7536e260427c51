#pragma once

#include <optional>
#include <string>

#include "render/Image.h"

enum class ImageKind { None, Bmp, Pcx, Jpeg, Tga };

// Recognises the kind from the first bytes of a file (never from its name).
ImageKind DetectImageKind(const unsigned char* bytes, std::size_t count);

// Each reader returns no image for a missing, truncated or malformed file.
std::optional<Image> LoadImage(const std::string& fileName);
std::optional<Image> ReadBmp(const std::string& fileName);
std::optional<Image> ReadPcx(const std::string& fileName);
std::optional<Image> ReadJpeg(const std::string& fileName);
std::optional<Image> ReadTga(const std::string& fileName);

// Writes a 24-bit BMP of a 3-component image; other images and unwritable files are ignored.
void WriteBmp(const Image& image, const std::string& fileName);
