/*
 * Turns each lit rectangle into a block of colour samples inside a shared page, then records on
 * the face and its vertices where that block lies. Bake sizes the block, Allocate reserves its
 * place, and Light computes one RGB sample at a time. The page number and shelf position persist
 * between Bake calls, so blocks are packed in call order and stay where they were put.
 */
#include "tools/levelgen/LightmapBaker.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLuxelSize = 16.0f;
constexpr float kAmbient = 0.12f;
// The loader multiplies stored values by 20/255 and lifts them by 120: stored 0..7 spans the
// visible range from dim to full.
constexpr float kStoredScale = 7.0f;

float Length(const float v[3]) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

}  // namespace

// Blocks fill a shelf from left to right, and the tallest one sets where the next shelf starts.
// Earlier shelves and pages are not revisited.
void LightmapBaker::Allocate(int width, int height, int& page, int& x, int& y) {
  if (m_ShelfX + width > kLightmapSize) {
    m_ShelfX = 0;
    m_ShelfY += m_ShelfHeight;
    m_ShelfHeight = 0;
  }
  if (m_Page < 0 || m_ShelfY + height > kLightmapSize) {
    ++m_Page;
    // Growing the vector can move its storage, so pointers into the lightmaps must be taken after
    // this call, as Bake does.
    m_Level.lightmaps.resize(std::size_t(m_Page + 1) * kLightmapBytes, 0);
    m_ShelfX = m_ShelfY = m_ShelfHeight = 0;
  }
  page = m_Page;
  x = m_ShelfX;
  y = m_ShelfY;
  m_ShelfX += width;
  m_ShelfHeight = std::max(m_ShelfHeight, height);
}

void LightmapBaker::Light(const float point[3], const float normal[3], std::uint8_t rgb[3]) const {
  float sum[3] = {kAmbient, kAmbient, kAmbient};
  // The sight line starts 4 units off the surface so that it does not begin in the face's own
  // plane. Distance and angle still use the unlifted point.
  const float lifted[3] = {point[0] + normal[0] * 4, point[1] + normal[1] * 4,
                           point[2] + normal[2] * 4};
  for (const PointLight& light : m_Layout.lights) {
    float toLight[3];
    for (int a = 0; a < 3; ++a) toLight[a] = light.position[a] - point[a];
    const float distance = Length(toLight);
    if (distance >= light.radius || distance <= 0) continue;
    const float lambert =
        (toLight[0] * normal[0] + toLight[1] * normal[1] + toLight[2] * normal[2]) / distance;
    if (lambert <= 0 || !m_Grid.ClearLine(lifted, light.position)) continue;
    // A light of radius 200 straight ahead at distance 50 gives 1 * (1 - 0.25) = 0.75 of its
    // colour.
    const float strength = lambert * (1 - distance / light.radius);
    for (int c = 0; c < 3; ++c) sum[c] += light.color[c] * strength;
  }
  for (int c = 0; c < 3; ++c) {
    // Capping the sum at 1 keeps the stored value from passing 7. Ambient alone gives 0.12 * 7 =
    // 0.84, which rounds to 1.
    rgb[c] = static_cast<std::uint8_t>(std::lround(std::min(sum[c], 1.0f) * kStoredScale));
  }
}

void LightmapBaker::Bake(int face, const LitRectangle& r, const std::vector<int>& vertices,
                         const std::vector<std::pair<float, float>>& uv) {
  const float lengthU = Length(r.edgeU), lengthV = Length(r.edgeV);
  // The extra luxel puts samples at both ends: a 100-unit edge gives ceil(6.25) + 1 = 8. The
  // minimum of 2 keeps the divisor width - 1 above zero, and at the upper cap the luxels spread
  // wider.
  const int width = std::clamp(int(std::ceil(lengthU / kLuxelSize)) + 1, 2, kLightmapSize);
  const int height = std::clamp(int(std::ceil(lengthV / kLuxelSize)) + 1, 2, kLightmapSize);
  int page = 0, x0 = 0, y0 = 0;
  Allocate(width, height, page, x0, y0);
  std::uint8_t* pixels = m_Level.lightmaps.data() + std::size_t(page) * kLightmapBytes;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      // Luxels on the edges sample just inside, away from the neighbouring walls.
      const float fu = std::clamp(float(i) / (width - 1), 2.0f / lengthU, 1 - 2.0f / lengthU);
      const float fv = std::clamp(float(j) / (height - 1), 2.0f / lengthV, 1 - 2.0f / lengthV);
      float point[3];
      for (int a = 0; a < 3; ++a) point[a] = r.corner[a] + r.edgeU[a] * fu + r.edgeV[a] * fv;
      Light(point, r.normal, pixels + (std::size_t(y0 + j) * kLightmapSize + x0 + i) * 3);
    }
  }
  BspFaceRecord& record = m_Level.faces[face];
  record.m_Lightmap = page;
  record.m_LightmapStart[0] = x0;
  record.m_LightmapStart[1] = y0;
  record.m_LightmapSize[0] = width;
  record.m_LightmapSize[1] = height;
  for (int a = 0; a < 3; ++a) {
    record.m_LightmapOrigin[a] = r.corner[a];
    record.m_LightmapVectors[0][a] = r.edgeU[a] / lengthU;
    record.m_LightmapVectors[1][a] = r.edgeV[a] / lengthV;
  }
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    BspVertex& vertex = m_Level.vertices[vertices[k]];
    // The half luxel makes u = 0 and u = 1 land on the centres of the block's first and last
    // luxels, so filtering between them stays inside the block. With x0 = 0 and width 8 they map
    // to 0.5 / 128 and 7.5 / 128.
    vertex.m_LightmapCoord[0] = (x0 + 0.5f + uv[k].first * (width - 1)) / kLightmapSize;
    vertex.m_LightmapCoord[1] = (y0 + 0.5f + uv[k].second * (height - 1)) / kLightmapSize;
  }
}
