#pragma once

#include <memory>

#include "render/Drawable.h"
#include "render/VertexBuffer.h"
#include "render/VertexFormat.h"

// A growable array of vertices that callers fill vertex by vertex, then build into a vertex
// buffer of the current renderer. The OpenGL buffer draws from this array itself, so the array
// must not change while its buffer lives.
class VertexArray : public Drawable {
 public:
  VertexArray() = default;
  ~VertexArray() override;
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;

  void Draw() override;
  // Destroys the buffer and frees the vertices; format and primitive stay.
  virtual void Clear();

  // Appends one vertex of VertexSizeInFloats(m_Format) floats; the capacity grows by
  // max(capacity, 10) vertices when full.
  void AddVertex(const float* vertex);
  // Grows the capacity by n vertices, keeping the contents.
  void Reserve(int n);
  // Makes the buffer (ResourceFactory::CreateVertexBuffer); call after the last AddVertex.
  void Build();

  // Red, green and blue lines of this length from the origin along x, y and z (format 0x2001,
  // line list).
  void MakeAxes(float length);
  // A triangle strip over an ellipsoid of radii (rx, ry, rz) times `scale`, `stacks` bands of
  // `slices` + 1 vertex pairs; adds position and normal to the format (set 0x0010 first for
  // texture coordinates).
  void MakeEllipsoid(float scale, int slices, int stacks, float rx, float ry, float rz);
  // A capped cylinder along y of height h, bottom radius r0 and top radius r1, as a triangle
  // list of twelve vertices per segment; adds position and normal to the format.
  void MakeCylinder(float height, float bottomRadius, float topRadius, int segments);

  int VertexSize() const { return VertexSizeInFloats(m_Format); }
  const float* Vertex(int i) const { return m_Vertices.get() + i * VertexSize(); }

  std::unique_ptr<VertexBuffer> m_Buffer;
  int m_Capacity = 0;
  std::unique_ptr<float[]> m_Vertices;
  int m_Format = kVertexPosition;
  int m_Primitive = kTriangleList;
  int m_VertexCount = 0;

 protected:
  // Appends a vertex from its attributes in the array's format.
  void AddVertex(const float position[3], const float normal[3], const float color[3],
                 const float texture[2]);
};
