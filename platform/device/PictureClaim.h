#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Whether a BMP, TGA or JPEG file is long enough for the pixels its header claims, as the
// engine's own readers demand: every row of an uncompressed picture, every packet of a run-length
// TGA (the cheapest encoding of every pixel of a run-length BMP), one bit for every 8 x 8 block
// and the end marker of a JPEG. PNG is left to its decoder; the picture library's other kinds are
// refused, as the engine's readers refuse them.
bool CarriesItsClaim(const std::uint8_t* bytes, std::size_t size, int width, int height);

}  // namespace platform
