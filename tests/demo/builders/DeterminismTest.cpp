// Pinned results of the scenes' scripted runs. A change to the physics or to a scene's build
// that alters any body's final position or rotation by one bit changes the hash: when the change
// is intended, run the failing case and pin the hash it prints.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "demo/builders/ScriptedRun.h"
#include "demo/builders/WorldHash.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "support/PinnedHashes.h"

namespace {

struct PinnedRun {
  const char* scene;
  int variant;
  int frames;
  const char* hash;
};

std::ostream& operator<<(std::ostream& out, const PinnedRun& run) {
  return out << run.scene << " variant " << run.variant << ", " << run.frames << " frames";
}

class DeterminismTest : public testing::TestWithParam<PinnedRun> {};

TEST_P(DeterminismTest, ScriptedRunEndsWithItsPinnedHash) {
  if (!kPinnedHashesApply) GTEST_SKIP() << kPinnedHashesSkipReason;
  const PinnedRun& pinned = GetParam();
  const ScriptedRunEntry* entry = FindScriptedRun(pinned.scene);
  ASSERT_NE(entry, nullptr);
  ScriptedRunOptions options;
  options.variant = pinned.variant;
  const std::unique_ptr<ScriptedRun> run = entry->make(options);
  for (int frame = 0; frame < pinned.frames; ++frame) run->RunFrame(frame);
  EXPECT_EQ(FormatWorldHash(HashWorldState(run->World())), pinned.hash);
}

// Dominoes: the ball lands after 400 frames and rolls into the pieces for the rest. Gears: the
// balls fall onto the row, and Space drops the fallen ones again from frame 800. Chain: balls are
// thrown at the net from frame 100 and a ring is pulled from frame 500. Stress: a body drops
// every frame. Convex: the hulls fall and tumble. Car: driven forwards, steering left.
// Destruction: the complete layout, the ball thrown into it every half second from frame 100 to
// 600. Bridge: it sags, its middle plank is dragged from frame 300 to 600 and let go.
INSTANTIATE_TEST_SUITE_P(Pinned, DeterminismTest,
                         testing::Values(PinnedRun{"dominoes", 1, 1000, "50d868b76f78b45b"},
                                         PinnedRun{"dominoes", 2, 1000, "fe30f0b7634a85e3"},
                                         PinnedRun{"dominoes", 3, 1000, "1451f749636e68e3"},
                                         PinnedRun{"dominoes", 4, 1000, "f165cc404d9a12eb"},
                                         PinnedRun{"gears", 0, 1500, "d8e0072a17f68510"},
                                         PinnedRun{"chain", 0, 1000, "8825c74029927aef"},
                                         PinnedRun{"stress", 0, 400, "aadf16c9ad94f3bd"},
                                         PinnedRun{"convex", 0, 500, "3d11229fa9d17e3f"},
                                         PinnedRun{"car", 0, 1000, "0f774d7704a0264c"},

                                         PinnedRun{"destruction", 1, 1000, "e44707795a5b5c1d"},
                                         PinnedRun{"destruction", 2, 1000, "8ffbb6bde1b03fd2"},
                                         PinnedRun{"destruction", 3, 1000, "6c5e3a7615cc8104"},
                                         PinnedRun{"destruction", 4, 1000, "7e9c600306910a3f"},
                                         PinnedRun{"destruction", 5, 1000, "e84b4adf6bc96547"},
                                         PinnedRun{"bridge", 0, 1000, "0024f6537dde1248"}));

TEST(WorldHashTest, ChangesWithOneBitOfOnePositionOrRotation) {
  const ScriptedRunEntry* entry = FindScriptedRun("dominoes");
  ASSERT_NE(entry, nullptr);
  const std::unique_ptr<ScriptedRun> run = entry->make({});
  const std::uint64_t start = HashWorldState(run->World());
  EXPECT_EQ(HashWorldState(run->World()), start) << "the hash reads the state only";
  RigidBody* piece = run->World().m_Bodies.GetBodies()[5];
  piece->m_Position.y = std::nextafter(piece->m_Position.y, 100.0f);
  const std::uint64_t moved = HashWorldState(run->World());
  EXPECT_NE(moved, start);
  piece->m_Rotation[4] = std::nextafter(piece->m_Rotation[4], 0.0f);
  EXPECT_NE(HashWorldState(run->World()), moved);
}

}  // namespace
