/*
 * Checks that a world made from a scene's registry row gets that scene's own physics settings.
 * Each table entry is looked up by its scene name, a new world is built from the row's settings,
 * and the world's getters are compared with the entry.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "demo/SceneRegistry.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

struct WorldCase {
  // Also becomes the test name's suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* scene;
  const char* name;  // the row's --scene name
  float gravity;
  int iterations;
  bool sleeping;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WorldCase.
void PrintTo(const WorldCase& c, std::ostream* os) {
  *os << c.scene;
}

class SceneWorldSettingsTest : public ::testing::TestWithParam<WorldCase> {};

TEST_P(SceneWorldSettingsTest, WorldGetsTheSceneGravityIterationsAndSleeping) {
  const WorldCase& c = GetParam();
  const SceneRow* row = FindSceneByName(c.name);
  // Fatal, because the row is dereferenced next.
  ASSERT_NE(row, nullptr) << c.name;
  auto world = CreateSceneWorld(row->world);
  EXPECT_FLOAT_EQ(world->m_Bodies.GetGravity().y, c.gravity);
  EXPECT_FLOAT_EQ(world->m_Bodies.GetGravity().x, 0.0f);
  EXPECT_EQ(world->m_Solver.GetIterations(), c.iterations);
  EXPECT_EQ(world->IsSleepingEnabled(), c.sleeping);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneWorldSettingsTest,
    ::testing::Values(WorldCase{"Dominoes", "dominoes", -9.8f, 15, true},
                      WorldCase{"Destruction", "destruction", -40.8f, 20, true},
                      WorldCase{"Bridge", "bridge", -9.8f, 60, true},
                      WorldCase{"Chain", "chain", -40.8f, 50, true},
                      WorldCase{"Gears", "gears", -20.8f, 100, false},
                      WorldCase{"StressTest", "stress", -90.8f, 15, true},
                      WorldCase{"Convex", "convex", -9.8f, 50, false},
                      WorldCase{"Squash", "squash", -300.8f, 20, false},
                      WorldCase{"Car", "car", -9.8f, 50, false}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return info.param.scene; });

}  // namespace
