#pragma once

#include <cstdlib>
#include <optional>

#include "render/Image.h"

// A decoded image must be consistent: the size its fields promise, within the reader's limits.
inline void CheckImage(const std::optional<Image>& image) {
  if (!image) return;
  const std::size_t pixels = std::size_t{image->m_Width} * image->m_Height;
  if (pixels == 0 || pixels > kMaxImagePixels) std::abort();
  if (image->m_Components < 1 || image->m_Components > 4) std::abort();
  if (image->m_Pixels.size() != pixels * image->m_Components) std::abort();
}
