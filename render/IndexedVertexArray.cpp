/*
 * Collects indices alongside the inherited vertices and turns both into buffers for drawing.
 * AddIndex or MakeBox fills the arrays, then Build must run before Draw, which uses both buffers
 * without checking them. Clear drops buffers and indices, so another Build is needed afterwards.
 */
#include "render/IndexedVertexArray.h"

#include <algorithm>
#include <initializer_list>

#include "render/ResourceFactory.h"

IndexedVertexArray::~IndexedVertexArray() {
  m_IndexBuffer.reset();
  m_Buffer.reset();
}

void IndexedVertexArray::Draw() {
  m_Buffer->DrawIndexed(*m_IndexBuffer);
}

void IndexedVertexArray::Clear() {
  m_IndexBuffer.reset();
  VertexArray::Clear();
  m_Indices.reset();
  m_IndexCapacity = 0;
  m_IndexCount = 0;
}

void IndexedVertexArray::AddIndex(int index) {
  if (m_IndexCount == m_IndexCapacity) {
    // Capacity goes 0, 10, 20, 40, 80: doubling keeps the copying cheap over many calls.
    const int grownCapacity = m_IndexCapacity + std::max(m_IndexCapacity, 10);
    auto grown = std::make_unique<unsigned int[]>(grownCapacity);
    if (m_Indices) std::copy(m_Indices.get(), m_Indices.get() + m_IndexCount, grown.get());
    m_Indices = std::move(grown);
    m_IndexCapacity = grownCapacity;
  }
  m_Indices[m_IndexCount++] = static_cast<unsigned int>(index);
}

void IndexedVertexArray::Build() {
  // The vertices are built first; the index buffer is then created with their count and the shared
  // primitive type.
  VertexArray::Build();
  m_IndexBuffer = g_ResourceFactory->CreateIndexBuffer(m_Indices.get(), m_IndexCount, m_Primitive,
                                                       m_VertexCount);
}

// Appends to what the array already holds and leaves Build to the caller.
void IndexedVertexArray::MakeBox(float width, float height, float depth) {
  m_Format = kVertexPosition | kVertexNormal;
  m_Primitive = kTriangleList;
  const float w = width / 2, h = height / 2, d = depth / 2;
  struct Face {
    float corners[4][3];
    float normal[3];
  };
  // Corners are repeated for each face because a vertex carries one normal, and the three faces
  // meeting at a corner need different ones.
  const Face faces[6] = {
      {{{-w, -h, d}, {w, -h, d}, {w, h, d}, {-w, h, d}}, {0, 0, 1}},
      {{{w, h, -d}, {w, -h, -d}, {-w, -h, -d}, {-w, h, -d}}, {0, 0, -1}},
      {{{w, h, d}, {w, h, -d}, {-w, h, -d}, {-w, h, d}}, {0, 1, 0}},
      {{{-w, -h, d}, {-w, -h, -d}, {w, -h, -d}, {w, -h, d}}, {0, -1, 0}},
      {{{-w, -h, d}, {-w, h, d}, {-w, h, -d}, {-w, -h, -d}}, {-1, 0, 0}},
      {{{w, -h, -d}, {w, h, -d}, {w, h, d}, {w, -h, d}}, {1, 0, 0}},
  };
  for (const Face& face : faces) {
    const int base = m_VertexCount;
    for (const auto& corner : face.corners) AddVertex(corner, face.normal, nullptr, nullptr);
    // Two triangles share the diagonal from corner 0 to corner 2. The second face of an empty
    // array starts at base 4 and adds 4, 5, 6, 7, 4, 6.
    for (int offset : {0, 1, 2, 3, 0, 2}) AddIndex(base + offset);
  }
}
