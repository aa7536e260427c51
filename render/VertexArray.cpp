/*
 * Collects packed float vertices in a growable array and turns them into a drawable buffer through
 * the current resource factory. The shape makers set format and primitive, then use the attribute
 * form of AddVertex, which packs one vertex and passes it to the raw form, which grows the
 * storage. The format fixes the stride, so it must be settled before the first vertex. Build needs
 * a live g_ResourceFactory, and Draw needs a built buffer.
 */
#include "render/VertexArray.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/ResourceFactory.h"

VertexArray::~VertexArray() {
  // Members die in reverse order of declaration, which would free m_Vertices first; the explicit
  // reset ends the buffer while its array still exists.
  m_Buffer.reset();
}

void VertexArray::Draw() {
  m_Buffer->Draw();
}

void VertexArray::Clear() {
  m_Buffer.reset();
  m_Vertices.reset();
  m_Capacity = 0;
  m_VertexCount = 0;
}

void VertexArray::AddVertex(const float* vertex) {
  // Capacity runs 0, 10, 20, 40: ten at first, then doubling.
  if (m_VertexCount == m_Capacity) Reserve(std::max(m_Capacity, 10));
  std::copy(vertex, vertex + VertexSize(), m_Vertices.get() + m_VertexCount * VertexSize());
  ++m_VertexCount;
}

void VertexArray::Reserve(int n) {
  const int size = VertexSize();
  auto grown = std::make_unique<float[]>(std::size_t(m_Capacity + n) * size);
  if (m_Vertices) {
    std::copy(m_Vertices.get(), m_Vertices.get() + std::size_t(m_VertexCount) * size, grown.get());
  }
  // The move frees the old block, so pointers obtained earlier from Vertex become invalid.
  m_Vertices = std::move(grown);
  m_Capacity += n;
}

void VertexArray::Build() {
  m_Buffer =
      g_ResourceFactory->CreateVertexBuffer(m_Vertices.get(), m_Format, m_VertexCount, m_Primitive);
}

void VertexArray::AddVertex(const float position[3], const float normal[3], const float color[3],
                            const float texture[2]) {
  // Position, normal, colour, texture set 0, texture set 1; other attributes stay zero.
  static const float zero[3] = {};
  // A null attribute is written as zeros if its format bit is set. The position has no such
  // fallback and must not be null.
  if (!normal) normal = zero;
  if (!color) color = zero;
  if (!texture) texture = zero;
  std::vector<float> vertex(VertexSize(), 0.0f);
  auto out = vertex.begin();
  // The output position advances only for set bits. Format 0x1011 gives eight floats: position
  // 0-2, normal 3-5, texture 6-7.
  if (m_Format & kVertexPosition) out = std::copy(position, position + 3, out);
  if (m_Format & kVertexNormal) out = std::copy(normal, normal + 3, out);
  if (m_Format & kVertexColor) out = std::copy(color, color + 3, out);
  if (m_Format & kVertexTexture0) out = std::copy(texture, texture + 2, out);
  AddVertex(vertex.data());
}

void VertexArray::MakeAxes(float length) {
  // Replaces the format rather than adding to it, so the array should be empty: the stride becomes
  // six floats.
  m_Format = kVertexPosition | kVertexColor;
  m_Primitive = kLineList;
  const float origin[3] = {0, 0, 0};
  const float ends[3][3] = {{length, 0, 0}, {0, length, 0}, {0, 0, length}};
  const float colors[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    AddVertex(origin, nullptr, colors[axis], nullptr);
    AddVertex(ends[axis], nullptr, colors[axis], nullptr);
  }
}

void VertexArray::MakeEllipsoid(float scale, int slices, int stacks, float rx, float ry, float rz) {
  m_Format |= kVertexPosition | kVertexNormal;
  m_Primitive = kTriangleStrip;
  const float stackAngle = 3.1415925f / stacks;
  const float sliceAngle = 6.283185f / slices;
  for (int k = 0; k < stacks; ++k) {
    // Going to j == slices closes the band. The next band starts where this one ended, so the
    // triangles joining them in the strip have practically no area.
    for (int j = 0; j <= slices; ++j) {
      const float theta = j * sliceAngle;
      for (int ring = 0; ring < 2; ++ring) {
        const float phi = (k + ring) * stackAngle;
        const float p[3] = {scale * rx * std::sin(theta) * std::sin(phi),
                            scale * ry * std::cos(phi),
                            scale * rz * std::sin(phi) * std::cos(theta)};
        // The normal is the direction from the centre. At the poles only the y term is left, so
        // scale and ry must be nonzero.
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const float n[3] = {p[0] / length, p[1] / length, p[2] / length};
        const float t[2] = {4.0f * j / slices, 4.0f * (k + ring) / stacks};
        AddVertex(p, n, nullptr, t);
      }
    }
  }
}

void VertexArray::MakeCylinder(float height, float bottomRadius, float topRadius, int segments) {
  m_Format |= kVertexPosition | kVertexNormal;
  m_Primitive = kTriangleList;
  const float step = 6.283185f / segments;
  const float top = height / 2, bottom = -height / 2;
  // Cap points map through the top radius on both caps; side points take u from their own x.
  auto cap = [&](float x, float y, float z, const float normal[3]) {
    const float p[3] = {x, y, z};
    // The top radius is a divisor and must be nonzero; with radius 2, x = 2 gives u = 1.5.
    const float t[2] = {x / topRadius + 0.5f, z / topRadius + 0.5f};
    AddVertex(p, normal, nullptr, t);
  };
  auto side = [&](float x, float y, float z, const float normal[3], float v) {
    const float p[3] = {x, y, z};
    const float t[2] = {x / topRadius + 0.5f, v};
    AddVertex(p, normal, nullptr, t);
  };
  const float up[3] = {0, 1, 0};
  const float down[3] = {0, -1, 0};
  for (int k = 0; k < segments; ++k) {
    const float t0 = k * step, t1 = t0 + step, middle = (t0 + t1) / 2;
    const float s0 = std::sin(t0), c0 = std::cos(t0), s1 = std::sin(t1), c1 = std::cos(t1);
    cap(0, top, 0, up);
    cap(topRadius * s0, top, topRadius * c0, up);
    cap(topRadius * s1, top, topRadius * c1, up);
    // The rim points run opposite to the top cap's, so both caps wind the same way seen from
    // outside.
    cap(0, bottom, 0, down);
    cap(bottomRadius * s1, bottom, bottomRadius * c1, down);
    cap(bottomRadius * s0, bottom, bottomRadius * c0, down);
    // One normal at the segment's middle angle serves all six side vertices, giving flat facets.
    const float outward[3] = {std::sin(middle), 0, std::cos(middle)};
    side(topRadius * s1, top, topRadius * c1, outward, 1);
    side(topRadius * s0, top, topRadius * c0, outward, 1);
    side(bottomRadius * s1, bottom, bottomRadius * c1, outward, -1);
    side(bottomRadius * s0, bottom, bottomRadius * c0, outward, -1);
    side(bottomRadius * s1, bottom, bottomRadius * c1, outward, -1);
    side(topRadius * s0, top, topRadius * c0, outward, 1);
  }
}
