// Pinned results of the scenes' headless runs. A change to the physics or to a scene's build
// that alters any body's final position or rotation by one bit changes the hash: when the change
// is intended, run the failing case and pin the hash it prints.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "demo/HeadlessRun.h"
#include "demo/builders/WorldHash.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "support/PinnedHashes.h"
#include "support/ScratchRunDirectory.h"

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

// The scenes' music plays from the generated data in a scratch working directory.
class DeterminismTest : public testing::TestWithParam<PinnedRun> {
 protected:
  ScratchRunDirectory m_RunDirectory{"pellix-determinism", {"data"}};
};

TEST_P(DeterminismTest, HeadlessRunEndsWithItsPinnedHash) {
  if (!kPinnedHashesApply) GTEST_SKIP() << kPinnedHashesSkipReason;
  const PinnedRun& pinned = GetParam();
  const SceneRow* scene = FindScriptedScene(pinned.scene);
  ASSERT_NE(scene, nullptr);
  HeadlessRun run(*scene, pinned.variant, 0);
  for (int frame = 0; frame < pinned.frames; ++frame) run.RunFrame();
  EXPECT_EQ(FormatWorldHash(HashWorldState(run.World())), pinned.hash);
}

// Frames of the live loop's sixty a second. Dominoes: the ball lands after 400 frames and the up
// arrow rolls it into the pieces for the rest. Gears: the balls fall onto the row, and Space
// drops the fallen ones again from frame 800. Chain: Space throws the ball at the net every 200
// frames from frame 100. Stress: Space held drops a body every frame. Convex: the hulls fall and
// tumble. Car: driven forwards, steering left, then backwards from frame 900. Destruction: the
// complete layout, the ball thrown into it every 50 frames from frame 100 to 600. Bridge: it
// sags, its middle plank is dragged with the mouse from frame 300 to 600 and let go.
INSTANTIATE_TEST_SUITE_P(Pinned, DeterminismTest,
                         testing::Values(PinnedRun{"dominoes", 1, 1000, "62f7da0dd494b9b1"},
                                         PinnedRun{"dominoes", 2, 1000, "7c71db4939def600"},
                                         PinnedRun{"dominoes", 3, 1000, "6a532f5431f8fa26"},
                                         PinnedRun{"dominoes", 4, 1000, "7075391b77e30ab6"},
                                         PinnedRun{"gears", 0, 1500, "561610f9bb2709f6"},
                                         PinnedRun{"chain", 0, 1000, "dcaafa4ca96b4b88"},
                                         PinnedRun{"stress", 0, 400, "1ab7be835ee69771"},
                                         PinnedRun{"convex", 0, 500, "dad31abc5f75f528"},
                                         PinnedRun{"car", 0, 1000, "19d80ef019c730d4"},

                                         PinnedRun{"destruction", 1, 1000, "bb7c7a21fc9aec10"},
                                         PinnedRun{"destruction", 2, 1000, "767ba78f4d290db9"},
                                         PinnedRun{"destruction", 3, 1000, "0427f79734986166"},
                                         PinnedRun{"destruction", 4, 1000, "a6ea9cd4eebac427"},
                                         PinnedRun{"destruction", 5, 1000, "6e65d5247525b032"},
                                         PinnedRun{"bridge", 0, 1000, "a0fd308bed13f39d"}));

TEST(WorldHashTest, ChangesWithOneBitOfOnePositionOrRotation) {
  ScratchRunDirectory runDirectory{"pellix-world-hash", {"data"}};
  HeadlessRun run(*FindScriptedScene("dominoes"), 0, 0);
  const std::uint64_t start = HashWorldState(run.World());
  EXPECT_EQ(HashWorldState(run.World()), start) << "the hash reads the state only";
  RigidBody* piece = run.World().m_Bodies.GetBodies()[5];
  piece->m_Position.y = std::nextafter(piece->m_Position.y, 100.0f);
  const std::uint64_t moved = HashWorldState(run.World());
  EXPECT_NE(moved, start);
  piece->m_Rotation[4] = std::nextafter(piece->m_Rotation[4], 0.0f);
  EXPECT_NE(HashWorldState(run.World()), moved);
}

}  // namespace
