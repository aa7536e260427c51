/*
 * Unpacks a 32-bit colour into floats: 0xFF800000 gives alpha 1 and red about 0.502.
 */
#include "render/Color.h"

namespace {
constexpr float kByteToUnit = 0.003921569f;  // 1/255
}

void Color::FromPacked(std::uint32_t packed) {
  r = ((packed >> 16) & 0xFF) * kByteToUnit;
  g = ((packed >> 8) & 0xFF) * kByteToUnit;
  b = (packed & 0xFF) * kByteToUnit;
  a = ((packed >> 24) & 0xFF) * kByteToUnit;
}
