#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelgen/CompiledLevel.h"

// The level's bytes as the file stores them: header, lump table and lumps, converted from engine
// space (y up) to the file's z-up space, the surface t coordinate negated as the loader expects.
std::vector<std::uint8_t> WriteBspFile(CompiledLevel level);
