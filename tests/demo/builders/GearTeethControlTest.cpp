#include <gtest/gtest.h>

#include <vector>

#include "demo/builders/GearTeethControl.h"

namespace {

// One frame's keys and what should follow: the count after the frame and whether the gears are
// rebuilt on it.
struct Frame {
  bool insertHeld, deleteHeld, bothReleased;
  int teeth;
  bool rebuild;
};

void Play(const std::vector<Frame>& frames, int startTeeth) {
  GearTeethControl control;
  int teeth = startTeeth;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    const bool rebuild = control.Apply(teeth, {f.insertHeld, f.deleteHeld, f.bothReleased});
    EXPECT_EQ(teeth, f.teeth) << "frame " << i;
    EXPECT_EQ(rebuild, f.rebuild) << "frame " << i;
  }
}

constexpr Frame kIdle{false, false, true, 0, false};

Frame Idle(int teeth) {
  Frame f = kIdle;
  f.teeth = teeth;
  return f;
}
Frame Insert(int teeth) {
  return {true, false, false, teeth, true};
}
Frame Delete(int teeth) {
  return {false, true, false, teeth, true};
}

TEST(GearTeethControlTest, StartingTenIsClampedToEightOnTheFirstFrame) {
  Play({Idle(8), Idle(8)}, 10);
}

TEST(GearTeethControlTest, FirstInsertRebuildsWithEightAndDeleteGoesDownToTwo) {
  Play({Idle(8), Insert(8), Idle(8), Delete(7), Idle(7), Delete(6), Idle(6), Delete(5), Idle(5),
        Delete(4), Idle(4), Delete(3), Idle(3), Delete(2), Idle(2), Delete(2), Idle(2), Insert(3)},
       10);
}

TEST(GearTeethControlTest, HoldingAKeyRebuildsEveryFrameButCountsOnce) {
  Play({Delete(7), Delete(7), Delete(7), Idle(7), Insert(8), Insert(8), Idle(8)}, 8);
}

TEST(GearTeethControlTest, LatchClearsOnlyWhenBothKeysAreReleasedInAnActiveWindow) {
  // Keys up while the window is inactive do not count as released.
  const Frame inactiveUp{false, false, false, 6, false};
  Play({Delete(6), inactiveUp, Delete(6), Idle(6), Delete(5)}, 7);
  // Insert and Delete held together: Insert wins the press, Delete waits for a release.
  Play({{true, true, false, 6, true}, {false, true, false, 6, true}, Idle(6), Delete(5)}, 5);
}

}  // namespace
