/*
 * Checks the geometries on their own, without bodies or a world: their bounds, their inertia,
 * their support points and the Bullet shape that stands behind them. Boxes, spheres, cylinders and
 * hulls come from a GeometryFactory held by the fixture, meshes from CreateTriangleMesh, and
 * planes are constructed directly. Hulls and meshes are filled with triangles first and need Build
 * before their library shape is read. The expected inertia values follow from the mass and the
 * size passed in.
 */
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>

#include "physics/collision/BoxGeometry.h"
#include "physics/collision/ConvexGeometry.h"
#include "physics/collision/CylinderGeometry.h"
#include "physics/collision/GeometryFactory.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/collision/PlaneGeometry.h"
#include "physics/collision/SphereGeometry.h"

namespace {

struct Diagonal {
  float x, y, z;
};

// In a 3 x 3 matrix stored as nine floats the diagonal is at 0, 4 and 8. The other six must be
// exactly zero, while the diagonal is allowed rounding.
void ExpectDiagonal(const float m[9], Diagonal d) {
  EXPECT_FLOAT_EQ(m[0], d.x);
  EXPECT_FLOAT_EQ(m[4], d.y);
  EXPECT_FLOAT_EQ(m[8], d.z);
  for (int i : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(m[i], 0.0f) << "off-diagonal " << i;
}

// The tests do not delete what the factory returns. Meshes are different: whoever calls
// CreateTriangleMesh deletes the result.
class GeometryTest : public ::testing::Test {
 protected:
  GeometryFactory m_Factory;
};

// Inertia about an axis is mass / 12 times the sum of the squares of the other two full sizes.
// With mass 12 that is 16 + 36 = 52, 4 + 36 = 40 and 4 + 16 = 20. The squared bounding radius
// comes from the half extents: 1 + 4 + 9 = 14.
TEST_F(GeometryTest, BoxHasHalfExtentsBoundsAndInertiaOfASolidBox) {
  BoxGeometry* box = m_Factory.CreateBox(2.0f, 4.0f, 6.0f);
  EXPECT_EQ(box->GetKind(), GeometryKind::Box);
  EXPECT_FLOAT_EQ(box->GetHalfExtents()[0], 1.0f);
  EXPECT_FLOAT_EQ(box->GetHalfExtents()[1], 2.0f);
  EXPECT_FLOAT_EQ(box->GetHalfExtents()[2], 3.0f);
  EXPECT_FLOAT_EQ(box->GetBoundingRadiusSq(), 14.0f);
  EXPECT_FLOAT_EQ(box->GetBoundingRadius(), std::sqrt(14.0f));
  float inertia[9], inverse[9];
  box->GetInertia(12.0f, inertia);
  box->GetInverseInertia(12.0f, inverse);
  ExpectDiagonal(inertia, {52.0f, 40.0f, 20.0f});
  ExpectDiagonal(inverse, {1.0f / 52.0f, 1.0f / 40.0f, 1.0f / 20.0f});

  auto* shape = dynamic_cast<btBoxShape*>(box->GetShape());
  ASSERT_NE(shape, nullptr);
  // Bullet keeps a box's extents reduced by its collision margin, so the size is read with the
  // margin added back.
  const btVector3 half = shape->getHalfExtentsWithMargin();
  EXPECT_FLOAT_EQ(half.x(), 1.0f);
  EXPECT_FLOAT_EQ(half.y(), 2.0f);
  EXPECT_FLOAT_EQ(half.z(), 3.0f);
}

// 0.4 * 2 * 0.5 * 0.5 = 0.2, and the inverse is 5. The support point in the direction of -z is the
// lowest point along z, at -0.5.
TEST_F(GeometryTest, SphereInertiaIsTwoFifthsMassRadiusSquared) {
  SphereGeometry* sphere = m_Factory.CreateSphere(0.5f);
  EXPECT_EQ(sphere->GetKind(), GeometryKind::Sphere);
  EXPECT_FLOAT_EQ(sphere->GetBoundingRadius(), 0.5f);
  float inertia[9], inverse[9];
  sphere->GetInertia(2.0f, inertia);
  sphere->GetInverseInertia(2.0f, inverse);
  ExpectDiagonal(inertia, {0.2f, 0.2f, 0.2f});
  ExpectDiagonal(inverse, {5.0f, 5.0f, 5.0f});
  float x, y, z;
  sphere->SupportPoint(0.0f, 0.0f, -1.0f, x, y, z);
  EXPECT_FLOAT_EQ(z, -0.5f);
  auto* shape = dynamic_cast<btSphereShape*>(sphere->GetShape());
  ASSERT_NE(shape, nullptr);
  EXPECT_FLOAT_EQ(shape->getRadius(), 0.5f);
}

// The arguments are radius and full height. The squared bounding radius is 0.25 + 2.25 = 2.5. The
// inertia is that of a 1 x 3 x 1 box: 9 + 1 = 10 about x and z, 1 + 1 = 2 about y, where a solid
// cylinder would have 1.5.
TEST_F(GeometryTest, CylinderStandsAlongYWithTheInertiaOfItsBoundingBox) {
  CylinderGeometry* cylinder = m_Factory.CreateCylinder(0.5f, 3.0f);
  EXPECT_EQ(cylinder->GetKind(), GeometryKind::Cylinder);
  EXPECT_FLOAT_EQ(cylinder->GetBoundingRadiusSq(), 2.5f);
  float inertia[9];
  cylinder->GetInertia(12.0f, inertia);
  ExpectDiagonal(inertia, {10.0f, 2.0f, 10.0f});
  auto* shape = dynamic_cast<btCylinderShape*>(cylinder->GetShape());
  ASSERT_NE(shape, nullptr);
  // Axis 1 is y, the axis along which the half height of 1.5 is measured.
  EXPECT_EQ(shape->getUpAxis(), 1);
  EXPECT_FLOAT_EQ(shape->getHalfExtentsWithMargin().y(), 1.5f);
  EXPECT_FLOAT_EQ(shape->getRadius(), 0.5f);
}

// The triangle is only 0.01 wide, yet the radius is 10. The inertia equals that of a solid sphere
// of this radius: 0.4 * 3 * 100 = 120.
TEST_F(GeometryTest, ConvexHasFixedBoundsAndInertiaWhateverItsSize) {
  ConvexGeometry* convex = m_Factory.CreateConvex();
  convex->AddTriangle({0, 0, 0}, {0.01f, 0, 0}, {0, 0.01f, 0});
  convex->Build();
  EXPECT_EQ(convex->GetKind(), GeometryKind::Convex);
  EXPECT_FLOAT_EQ(convex->GetBoundingRadius(), 10.0f);
  float inertia[9];
  convex->GetInertia(3.0f, inertia);
  ExpectDiagonal(inertia, {120.0f, 120.0f, 120.0f});
}

// Two triangles sharing an edge, as 24-byte mesh vertices (position, then a normal).
TEST_F(GeometryTest, ConvexBuildWeldsSharedVerticesInFirstOccurrenceOrder) {
  // The fourth vertex is 0.0004 from the second and the sixth 0.0005 from the third, so six
  // vertices weld to four. The nines stand where the normals are and would show up in the results
  // if the stride of 24 bytes were not respected.
  const float vertices[6][6] = {
      {0, 0, 0, 9, 9, 9},       {1, 0, 0, 9, 9, 9}, {0, 1, 0, 9, 9, 9},
      {1, 0, 0.0004f, 9, 9, 9}, {1, 1, 0, 9, 9, 9}, {0, 1.0005f, 0, 9, 9, 9},
  };
  ConvexGeometry* convex = m_Factory.CreateConvex();
  convex->Clear();
  convex->AddTriangles(vertices, 24, 6);
  // Nothing is welded while triangles are being added; that happens in Build.
  ASSERT_EQ(convex->GetVertices().size(), 6u);
  convex->Build();

  const Vec3 expected[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  ASSERT_EQ(convex->GetVertices().size(), 4u);
  auto* hull = static_cast<btConvexHullShape*>(convex->GetShape());
  ASSERT_EQ(hull->getNumPoints(), 4);
  // The coordinates must be those of the first occurrence, so the third vertex has y = 1 and not
  // 1.0005. The hull has to hold the same points in the same order.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(convex->GetVertices()[i].x, expected[i].x) << i;
    EXPECT_EQ(convex->GetVertices()[i].y, expected[i].y) << i;
    EXPECT_EQ(hull->getUnscaledPoints()[i].x(), expected[i].x) << i;
    EXPECT_EQ(hull->getUnscaledPoints()[i].y(), expected[i].y) << i;
  }
}

// Vertices merge only when they are closer than 0.001. The second one is that far from the origin
// and stays, the third is 0.0009 away and is dropped.
TEST_F(GeometryTest, ConvexKeepsVerticesThatDifferByTheFullTolerance) {
  ConvexGeometry* convex = m_Factory.CreateConvex();
  convex->AddTriangle({0, 0, 0}, {0.001f, 0, 0}, {0, 0, 0.0009f});
  convex->Build();
  ASSERT_EQ(convex->GetVertices().size(), 2u);
  EXPECT_EQ(convex->GetVertices()[1].x, 0.001f);
}

// A count of zero or less must add nothing.
TEST_F(GeometryTest, ConvexAddTrianglesIgnoresAnEmptyCount) {
  const float vertex[3] = {1, 2, 3};
  ConvexGeometry* convex = m_Factory.CreateConvex();
  convex->AddTriangles(vertex, 12, 0);
  convex->AddTriangles(vertex, 12, -3);
  EXPECT_TRUE(convex->GetVertices().empty());
}

// The first two vertices both reach 5 along y, so the result depends on a later equal value not
// replacing the earlier one. It works on the added vertices and needs no Build.
TEST_F(GeometryTest, ConvexSupportPointPrefersTheFirstOfEqualVertices) {
  ConvexGeometry* convex = m_Factory.CreateConvex();
  convex->AddTriangle({1, 5, 0}, {2, 5, 0}, {0, -1, 0});
  float x, y, z;
  convex->SupportPoint(0, 1, 0, x, y, z);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 5.0f);
}

// Even after Build the shape of an empty mesh is null and its radius 0, so code that takes the
// shape has to allow for null.
TEST(MeshGeometryTest, EmptyMeshBuildsNoLibraryShape) {
  MeshGeometry* mesh = CreateTriangleMesh();
  mesh->Build();
  EXPECT_EQ(mesh->GetShape(), nullptr);
  EXPECT_EQ(mesh->GetBoundingRadius(), 0.0f);
  delete mesh;
}

TEST(MeshGeometryTest, BuildMakesAHierarchyOverTheTriangles) {
  MeshGeometry* mesh = CreateTriangleMesh();
  mesh->AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  mesh->AddTriangle({1, 0, 0}, {1, 0, 1}, {0, 0, 1});
  // The triangles are only collected so far; the library shape appears with Build.
  EXPECT_EQ(mesh->GetShape(), nullptr);
  mesh->Build();
  auto* shape = dynamic_cast<btBvhTriangleMeshShape*>(mesh->GetShape());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->getMeshInterface()->getNumSubParts(), 1);
  EXPECT_EQ(mesh->GetTriangleCount(), 2);
  // Sevens serve as a mark: finding one afterwards shows that the call left the output alone. A
  // caller must not rely on a mesh to fill the array.
  float inertia[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  mesh->GetInertia(1.0f, inertia);
  EXPECT_EQ(inertia[0], 7.0f) << "a mesh writes no inertia";
  delete mesh;
}

// A plane as passed to the constructor: the points p with Dot(normal, p) + offset = 0. The normal
// need not have unit length.
struct PlaneCase {
  Vec3 normal;
  float offset;
};

class PlaneGeometryTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneGeometryTest, NormalAndTangentsAreUnitAndPerpendicular) {
  const PlaneCase& c = GetParam();
  PlaneGeometry plane(c.normal.x, c.normal.y, c.normal.z, c.offset);
  EXPECT_EQ(plane.GetKind(), GeometryKind::Plane);
  EXPECT_EQ(plane.GetShape(), nullptr);
  const Vec3 n = plane.GetNormal(), t1 = plane.GetTangent1(), t2 = plane.GetTangent2();
  EXPECT_NEAR(LengthSq(n), 1.0f, 1e-6f);
  EXPECT_NEAR(LengthSq(t1), 1.0f, 1e-6f);
  EXPECT_NEAR(LengthSq(t2), 1.0f, 1e-6f);
  EXPECT_NEAR(Dot(n, t1), 0.0f, 1e-6f);
  EXPECT_NEAR(Dot(n, t2), 0.0f, 1e-6f);
  EXPECT_NEAR(Dot(t1, t2), 0.0f, 1e-6f);
  // The plane itself is unchanged by normalisation: a point on it stays on it.
  const float length = std::sqrt(LengthSq(c.normal));
  // The point of the plane nearest the origin, computed from the raw input. For normal (0, 0, -3)
  // and offset 6 it is (0, 0, 2). Once normalised the normal is (0, 0, -1), so the offset has to
  // be divided by 3 as well, and -2 + 2 = 0 holds again.
  const Vec3 onPlane = c.normal * (-c.offset / (length * length));
  EXPECT_NEAR(Dot(n, onPlane) + plane.GetOffset(), 0.0f, 1e-5f);
}

// Covers a unit normal, one of length 3, one with equal components and one almost along x, since
// the tangents must come out perpendicular for any of these directions.
INSTANTIATE_TEST_SUITE_P(Normals, PlaneGeometryTest,
                         ::testing::Values(PlaneCase{{0, 1, 0}, 0.0f}, PlaneCase{{0, 0, -3}, 6.0f},
                                           PlaneCase{{1, 1, 1}, -2.0f},
                                           PlaneCase{{5, 0.001f, 0}, 1.0f}));

}  // namespace
