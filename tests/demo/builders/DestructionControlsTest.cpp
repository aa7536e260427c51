/*
 * Checks how held keys become actions in the destruction scene, with tables of cases and no
 * physics world. One table feeds a latch a sequence of frames, since its answer depends on the
 * frames before; the other calls the force function once per case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "demo/builders/DestructionControls.h"

namespace {

struct LatchFrame {
  // allReleased is set apart from space and tab because both can be up without a release being
  // reported, as in the inactive-window case.
  bool space, tab, allReleased;
  bool throws, toggles;
};

struct LatchCase {
  const char* what;
  std::vector<LatchFrame> frames;
};

// Googletest finds this by argument-dependent lookup and prints the case's text in failures
// instead of its raw bytes.
void PrintTo(const LatchCase& c, std::ostream* os) {
  *os << c.what;
}

class ThrowLatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(ThrowLatchTest, FiresOncePerPressOfEitherKey) {
  // One latch lives through the whole sequence. In the case of tab after a throw, frame 0 throws
  // and latches, frames 1 to 3 do nothing, frame 4 reports the release, and only then does tab
  // fire in frame 5.
  ThrowLatch latch;
  int frame = 0;
  for (const LatchFrame& f : GetParam().frames) {
    DestructionKeys keys;
    keys.space = f.space;
    keys.tab = f.tab;
    keys.throwKeysReleased = f.allReleased;
    const ThrowLatch::Actions actions = latch.Apply(keys);
    EXPECT_EQ(actions.throwBall, f.throws) << "frame " << frame;
    EXPECT_EQ(actions.toggleView, f.toggles) << "frame " << frame;
    ++frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ThrowLatchTest,
    ::testing::Values(LatchCase{"space held throws once",
                                {{true, false, false, true, false},
                                 {true, false, false, false, false},
                                 {false, false, true, false, false},
                                 {true, false, false, true, false}}},
                      LatchCase{"tab after a throw waits for every key to be released",
                                {{true, false, false, true, false},
                                 {false, true, false, false, false},
                                 {false, true, false, false, false},
                                 {false, false, false, false, false},
                                 {false, false, true, false, false},
                                 {false, true, false, false, true}}},
                      LatchCase{
                          "space and tab together: the throw wins",
                          {{true, true, false, true, false}, {false, false, true, false, false}}},
                      LatchCase{"a release while the window is inactive does not count",
                                {{false, true, false, false, true},
                                 {false, false, false, false, false},
                                 {false, true, false, false, false}}}));

struct WalkCase {
  const char* what;
  // The tables give the keys in the order left, right, forward, back.
  WalkerKeys keys;
  Vec3 expected;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.what;
}

class WalkerForceTest : public ::testing::TestWithParam<WalkCase> {};

// View forward (0, 0, 2) and right (3, 0, 0), not unit length; velocity (1, 2, 3).
TEST_P(WalkerForceTest, PushesAlongTheViewOrBrakes) {
  const WalkCase& c = GetParam();
  // A push is 100 along the view vector whatever its length: (0, 0, 2) gives z = 100. Braking is
  // -5 times the velocity, so (1, 2, 3) gives (-5, -10, -15), and it is dropped while forward or
  // back is held. Left alone adds its push to that brake: x = 100 - 5 = 95.
  const Vec3 f = WalkerForce({0.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, c.keys);
  EXPECT_FLOAT_EQ(f.x, c.expected.x);
  EXPECT_FLOAT_EQ(f.y, c.expected.y);
  EXPECT_FLOAT_EQ(f.z, c.expected.z);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WalkerForceTest,
    ::testing::Values(
        WalkCase{"no key brakes", {}, {-5.0f, -10.0f, -15.0f}},
        WalkCase{"forward", {false, false, true, false}, {0.0f, 0.0f, 100.0f}},
        WalkCase{"back", {false, false, false, true}, {0.0f, 0.0f, -100.0f}},
        WalkCase{"forward beats back", {false, false, true, true}, {0.0f, 0.0f, 100.0f}},
        WalkCase{"left with the right vector, braking",
                 {true, false, false, false},
                 {95.0f, -10.0f, -15.0f}},
        WalkCase{"right against it, walking", {false, true, true, false}, {-100.0f, 0.0f, 100.0f}},
        WalkCase{"left and right cancel", {true, true, false, false}, {-5.0f, -10.0f, -15.0f}}));

}  // namespace
