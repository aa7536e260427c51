/*
 * Checks how random draws become hull parameters, how a cylinder mesh becomes a convex body, and
 * where the scene places its hulls. The generator's state is shared by the whole program, so each
 * test that depends on it seeds it before drawing or building. Hull shapes are compared through
 * the vertices of the collision geometry, not through the render meshes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "demo/SceneRegistry.h"
#include "demo/builders/ConvexHulls.h"
#include "demo/builders/SceneRandom.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/BodyChecks.h"
#include "physics/collision/ConvexGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/VertexArray.h"

namespace {

// The cast is unchecked, so the body's first shape must hold a ConvexGeometry; pass hulls here,
// not the ground.
const ConvexGeometry& HullOf(const RigidBody& body) {
  return static_cast<const ConvexGeometry&>(*body.m_Shapes[0]->GetGeometry());
}

struct ConvexBuild {
  std::unique_ptr<PhysicsWorld> world = CreateSceneWorld(FindSceneByName("convex")->world);
  std::vector<std::unique_ptr<VertexArray>> meshes;
  ConvexBodies bodies;

  // Seeding has to come before BuildConvexBodies, which takes its draws from the shared generator.
  // That is why bodies is assigned here and not in an initialiser.
  explicit ConvexBuild(std::uint32_t seed) {
    SeedSceneRandom(seed);
    bodies = BuildConvexBodies(*world, meshes);
  }
};

TEST(ConvexHullsTest, HullParametersTakeTheirDrawsInTheSceneOrder) {
  for (std::uint32_t seed : {1u, 100u, 4242u}) {
    SeedSceneRandom(seed);
    std::vector<int> raw;
    // The same seed is used twice, once to record raw draws and once for the real call. No checked
    // field uses raw[0], yet the draw must still be consumed or the other four would shift by one.
    for (int i = 0; i < 5; ++i) raw.push_back(NextSceneRandom());
    SeedSceneRandom(seed);
    const HullParameters hull = DrawHullParameters();
    // The remainders give 3 to 17 sides, radii of 1 to 5 and heights of 3 to 12; a raw draw of 31
    // gives 31 % 15 + 3 = 4 sides.
    EXPECT_EQ(hull.sides, raw[1] % 15 + 3) << "seed " << seed;
    EXPECT_EQ(hull.topRadius, static_cast<float>(raw[2] % 5 + 1)) << "seed " << seed;
    EXPECT_EQ(hull.bottomRadius, static_cast<float>(raw[3] % 5 + 1)) << "seed " << seed;
    EXPECT_EQ(hull.height, static_cast<float>(raw[4] % 10 + 3)) << "seed " << seed;
  }
}

// The hull is the cylinder mesh's vertices welded: the rims' corners and the two cap centres.
TEST(ConvexHullsTest, HullIsBuiltFromTheCylinderMeshVertices) {
  // Three and 17 sides are the ends of the drawn range, as are the heights 3 and 12.
  const HullParameters cases[] = {
      {3, 1.0f, 5.0f, 3.0f}, {17, 4.0f, 4.0f, 12.0f}, {8, 2.0f, 1.0f, 7.0f}};
  for (const HullParameters& hull : cases) {
    PhysicsWorld world;
    VertexArray mesh;
    MakeHullMesh(mesh, hull);
    // Twelve vertices a side are four triangles: 3 sides give 36 mesh vertices, which weld down to
    // 2 * 3 + 2 = 8 hull points.
    ASSERT_EQ(mesh.m_VertexCount, 12 * hull.sides);
    const RigidBody& body = *AddHullBody(world, mesh, 0);
    const std::vector<Vec3>& points = HullOf(body).GetVertices();
    EXPECT_EQ(points.size(), static_cast<size_t>(2 * hull.sides + 2)) << hull.sides << " sides";
    for (const Vec3& p : points) {
      // The hull is centred on y = 0, so the sign of y tells the top rim from the bottom one.
      const float radius = p.y > 0.0f ? hull.topRadius : hull.bottomRadius;
      EXPECT_FLOAT_EQ(std::fabs(p.y), hull.height / 2);
      const float distance = std::hypot(p.x, p.z);
      // A point is either a cap centre, on the axis, or a corner at its rim's radius.
      EXPECT_TRUE(distance < 1e-5f || std::fabs(distance - radius) < 1e-4f) << distance;
    }
    EXPECT_EQ(body.m_Mass, 1.0f);
  }
}

TEST(ConvexHullsTest, TwentyHullsStartOnTheGridAboveTheGround) {
  ConvexBuild build(1);
  ASSERT_EQ(build.bodies.hulls.size(), 20u);
  EXPECT_EQ(build.meshes.size(), 20u);
  EXPECT_TRUE(build.bodies.ground->IsImmovable());
  EXPECT_EQ(build.bodies.ground->m_Position.y, -10.0f);
  struct Cell {
    int index;
    float x, z;
  };
  // Hulls fill z first, five to a column: x is -20 + 10 * (index / 5) and z is -20 + 10 * (index %
  // 5), so hull 13 stands at x 0, z 10.
  for (const Cell& cell : {Cell{0, -20, -20}, Cell{4, -20, 20}, Cell{5, -10, -20}, Cell{13, 0, 10},
                           Cell{19, 10, 20}}) {
    const RigidBody& hull = *build.bodies.hulls[cell.index];
    EXPECT_EQ(hull.m_Position.x, cell.x) << "hull " << cell.index;
    EXPECT_EQ(hull.m_Position.y, 20.0f) << "hull " << cell.index;
    EXPECT_EQ(hull.m_Position.z, cell.z) << "hull " << cell.index;
  }
}

// The scene does not restart the generator: the same state at entry gives the same hulls, and
// another state other hulls.
TEST(ConvexHullsTest, HullsDependOnlyOnTheGeneratorStateAtEntry) {
  auto shapes = [](const ConvexBuild& build) {
    std::vector<std::vector<Vec3>> points;
    for (const RigidBody* hull : build.bodies.hulls) points.push_back(HullOf(*hull).GetVertices());
    return points;
  };
  // Sizes are compared before elements so that no index runs past b. The match is exact, with no
  // tolerance, because equal seeds must repeat the same arithmetic.
  auto same = [](const std::vector<std::vector<Vec3>>& a, const std::vector<std::vector<Vec3>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].size() != b[i].size()) return false;
      for (size_t k = 0; k < a[i].size(); ++k) {
        if (LengthSq(a[i][k] - b[i][k]) != 0.0f) return false;
      }
    }
    return true;
  };
  const ConvexBuild first(77);
  const ConvexBuild again(77);
  const ConvexBuild other(78);
  EXPECT_TRUE(same(shapes(first), shapes(again)));
  EXPECT_FALSE(same(shapes(first), shapes(other)));
}

}  // namespace
