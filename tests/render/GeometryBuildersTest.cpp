#include <gtest/gtest.h>

#include <cmath>

#include "platform/SolidShapesTeapot.h"
#include "render/IndexedVertexArray.h"
#include "render/VertexArray.h"
#include "render/opengl/OpenGLResourceFactory.h"

namespace {

struct Vec {
  float x, y, z;
};

Vec At(const float* v) {
  return {v[0], v[1], v[2]};
}
Vec Minus(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A triangle (a, b, c) wound clockwise seen from the side its normal n points to, in the
// engine's left-handed space, has (b - a) x (c - a) along n.
void ExpectFacesOutward(const float* a, const float* b, const float* c, const char* what, int i) {
  const Vec normal = At(a + 3);  // the normal follows the position
  const Vec face = Cross(Minus(At(b), At(a)), Minus(At(c), At(a)));
  EXPECT_GT(Dot(face, normal), 0.0f) << what << " triangle " << i;
}

TEST(GeometryBuildersTest, BoxHas24VerticesAnd36IndicesWoundClockwiseFromOutside) {
  IndexedVertexArray box;
  box.MakeBox(2, 4, 6);
  EXPECT_EQ(box.m_Format, 0x1001);
  EXPECT_EQ(box.m_Primitive, kTriangleList);
  ASSERT_EQ(box.m_VertexCount, 24);
  ASSERT_EQ(box.m_IndexCount, 36);
  for (int t = 0; t < 12; ++t) {
    const unsigned* index = &box.m_Indices[t * 3];
    ExpectFacesOutward(box.Vertex(index[0]), box.Vertex(index[1]), box.Vertex(index[2]), "box", t);
    // The normal points away from the centre, towards the face it belongs to.
    const Vec p = At(box.Vertex(index[0])), n = At(box.Vertex(index[0]) + 3);
    EXPECT_GT(Dot(p, n), 0.0f);
  }
}

TEST(GeometryBuildersTest, EllipsoidStripHasTwoVerticesPerStepAndFacesOutward) {
  VertexArray sphere;
  sphere.m_Format = kVertexTexture0;
  sphere.MakeEllipsoid(2, 16, 8, 1, 1.5f, 1);
  EXPECT_EQ(sphere.m_Format, 0x1011);
  EXPECT_EQ(sphere.m_Primitive, kTriangleStrip);
  ASSERT_EQ(sphere.m_VertexCount, 8 * 17 * 2);
  // Strip triangle i is (i, i+1, i+2) for even i and (i+1, i, i+2) for odd i; degenerate ones at
  // the poles have no area to test.
  int tested = 0;
  for (int i = 0; i + 2 < sphere.m_VertexCount; ++i) {
    const float* a = sphere.Vertex(i % 2 == 0 ? i : i + 1);
    const float* b = sphere.Vertex(i % 2 == 0 ? i + 1 : i);
    const float* c = sphere.Vertex(i + 2);
    const Vec face = Cross(Minus(At(b), At(a)), Minus(At(c), At(a)));
    if (Dot(face, face) < 1e-8f) continue;
    ExpectFacesOutward(a, b, c, "ellipsoid", i);
    ++tested;
  }
  EXPECT_GT(tested, 200);
  // Texture coordinates run 0..4 around and from pole to pole.
  EXPECT_FLOAT_EQ(sphere.Vertex(2 * 16)[6], 4.0f);
  EXPECT_FLOAT_EQ(sphere.Vertex(sphere.m_VertexCount - 1)[7], 4.0f);
}

TEST(GeometryBuildersTest, CylinderHasTwelveVerticesPerSegmentAndFlatSides) {
  VertexArray cylinder;
  cylinder.MakeCylinder(4, 1, 1, 12);
  EXPECT_EQ(cylinder.m_Format, 0x1001);
  ASSERT_EQ(cylinder.m_VertexCount, 144);
  for (int t = 0; t < 48; ++t) {
    ExpectFacesOutward(cylinder.Vertex(3 * t), cylinder.Vertex(3 * t + 1),
                       cylinder.Vertex(3 * t + 2), "cylinder", t);
  }
  // With equal radii each side is a flat face: all six side vertices share one normal that is
  // perpendicular to the face.
  for (int segment = 0; segment < 12; ++segment) {
    const float* first = cylinder.Vertex(segment * 12 + 6);
    for (int k = 7; k < 12; ++k) {
      const float* v = cylinder.Vertex(segment * 12 + k);
      EXPECT_FLOAT_EQ(v[3], first[3]);
      EXPECT_FLOAT_EQ(v[5], first[5]);
      EXPECT_NEAR(Dot(Minus(At(v), At(first)), At(first + 3)), 0.0f, 1e-5f);
    }
  }
}

TEST(GeometryBuildersTest, AxesAreThreeColouredLines) {
  VertexArray axes;
  axes.MakeAxes(5);
  EXPECT_EQ(axes.m_Format, 0x2001);
  EXPECT_EQ(axes.m_Primitive, kLineList);
  ASSERT_EQ(axes.m_VertexCount, 6);
  for (int axis = 0; axis < 3; ++axis) {
    const float* end = axes.Vertex(2 * axis + 1);
    EXPECT_FLOAT_EQ(end[axis], 5.0f);
    EXPECT_FLOAT_EQ(end[3 + axis], 1.0f);
    EXPECT_FLOAT_EQ(axes.Vertex(2 * axis)[3 + axis], 1.0f);
  }
}

TEST(GeometryBuildersTest, ArraysGrowByTenThenDoubleAndKeepTheirContents) {
  VertexArray array;
  IndexedVertexArray indexed;
  for (int i = 0; i < 11; ++i) {
    const float vertex[3] = {float(i), 0, 0};
    array.AddVertex(vertex);
    indexed.AddIndex(i);
    if (i == 9) {
      EXPECT_EQ(array.m_Capacity, 10);
      EXPECT_EQ(indexed.m_IndexCapacity, 10);
    }
  }
  EXPECT_EQ(array.m_Capacity, 20);
  EXPECT_EQ(indexed.m_IndexCapacity, 20);
  for (int i = 0; i < 11; ++i) {
    EXPECT_FLOAT_EQ(array.Vertex(i)[0], float(i));
    EXPECT_EQ(indexed.m_Indices[i], unsigned(i));
  }
  indexed.Clear();
  EXPECT_EQ(indexed.m_IndexCount, 0);
  EXPECT_EQ(indexed.m_IndexCapacity, 0);
  array.Clear();
  EXPECT_EQ(array.m_VertexCount, 0);
  EXPECT_EQ(array.m_Format, kVertexPosition);
}

TEST(GeometryBuildersTest, OpenGLFactoryRefusesOnlyTheUnsupportedFormats) {
  OpenGLResourceFactory factory(true);
  const float data[64] = {};
  for (int format : {0x0001, 0x1001, 0x2001, 0x0011, 0x0031, 0x1011, 0x2011, 0x3011, 0x0003}) {
    EXPECT_NE(factory.CreateVertexBuffer(data, format, 1, kTriangleList), nullptr) << format;
  }
  for (int format : {0x1031, 0x2031, 0x3001}) {
    EXPECT_EQ(factory.CreateVertexBuffer(data, format, 1, kTriangleList), nullptr) << format;
  }
}

TEST(GeometryBuildersTest, VertexSizesAndPrimitiveCounts) {
  EXPECT_EQ(VertexSizeInFloats(0x0001), 3);
  EXPECT_EQ(VertexSizeInFloats(0x3011), 11);
  EXPECT_EQ(VertexSizeInFloats(0x0031), 7);
  EXPECT_EQ(VertexSizeInFloats(0x0007), 9);
  EXPECT_EQ(PrimitiveCount(kTriangleList, 36), 12);
  EXPECT_EQ(PrimitiveCount(kTriangleStrip, 272), 270);
  EXPECT_EQ(PrimitiveCount(kLineList, 6), 3);
  EXPECT_EQ(PrimitiveCount(kLineStrip, 6), 5);
  EXPECT_EQ(PrimitiveCount(99, 6), 0);
}

// The teapot is a closed surface: with outward normals and counter-clockwise windings (OpenGL's
// object space) its signed volume is positive and every triangle agrees with its normals.
TEST(SolidShapesTest, TeapotTrianglesWindAroundOutwardNormals) {
  const auto triangles = platform::TessellateTeapot(1.0f, 8);
  EXPECT_EQ(triangles.size(), 32u * 8 * 8 * 2);
  double volume = 0;
  int disagreeing = 0;
  for (const auto& t : triangles) {
    const Vec a = At(t[0].position), b = At(t[1].position), c = At(t[2].position);
    const Vec face = Cross(Minus(b, a), Minus(c, a));
    volume += Dot(a, Cross(b, c)) / 6.0;
    const Vec normalSum = {t[0].normal[0] + t[1].normal[0] + t[2].normal[0],
                           t[0].normal[1] + t[1].normal[1] + t[2].normal[1],
                           t[0].normal[2] + t[1].normal[2] + t[2].normal[2]};
    if (Dot(face, face) > 1e-10f && Dot(face, normalSum) <= 0) ++disagreeing;
  }
  EXPECT_GT(volume, 0.5);
  EXPECT_EQ(disagreeing, 0);
}

}  // namespace
