#pragma once

#include <filesystem>

#include "tools/assetgen/Canvas.h"

// File writers for the generated pictures. Parent folders are created as needed; a file that
// cannot be written raises std::runtime_error naming it.

// Uncompressed true-colour TGA, 24-bit or 32-bit with alpha, bottom row first (origin flag 0).
void SaveTga(const Canvas& canvas, const std::filesystem::path& path, bool withAlpha);

// Baseline colour JPEG.
void SaveJpeg(const Canvas& canvas, const std::filesystem::path& path, int quality = 92);

// 24-bit BMP.
void SaveBmp(const Canvas& canvas, const std::filesystem::path& path);

// 32-bit BMP whose fourth byte is alpha (the form window-icon loaders read with transparency).
void SaveBmpWithAlpha(const Canvas& canvas, const std::filesystem::path& path);
