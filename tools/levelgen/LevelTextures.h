#pragma once

#include <filesystem>

// Writes the image of every texture the level names, under the run directory: opaque ones as
// JPEG, those with alpha (glass, grating, flare, clip) as TGA.
void WriteLevelTextures(const std::filesystem::path& runDirectory);
