/*
 * Checks the frame counter with made-up times and the frame timer against the real clock. The
 * counter is handed its time in seconds, so its results are exact. The timer reads the high
 * resolution counter itself, so its tests spin on that same clock and compare in its ticks.
 */
#include <gtest/gtest.h>

#include "kernel/FrameRateCounter.h"
#include "kernel/FrameTimer.h"
#include "platform/Clock.h"

namespace {

TEST(FrameRateCounterTest, FirstCallClosesAWindowThenCountsCallsPerWindowOfJustOverASecond) {
  FrameRateCounter counter;
  EXPECT_EQ(counter.CountFrame(5000.0f), 1);
  // 60 frames in the next second: the window closes only once more than 1.0 s has passed.
  int result = 0;
  for (int frame = 1; frame <= 60; ++frame) result = counter.CountFrame(5000.0f + frame / 60.0f);
  EXPECT_EQ(result, 1);  // exactly 1.0 s later: not yet
  // The 60 calls of the loop and this one make 61, as the window is now more than a second old.
  // The next call, under half a second later, still returns that finished count.
  EXPECT_EQ(counter.CountFrame(5001.03125f), 61);
  EXPECT_EQ(counter.CountFrame(5001.5f), 61);
}

// The result is a count and not an average: the calls at 10.5 and 20.0 give 2, although almost ten
// seconds passed.
TEST(FrameRateCounterTest, AnIdleStretchGivesTheFramesOfTheWholeWindow) {
  FrameRateCounter counter;
  counter.CountFrame(10.0f);
  counter.CountFrame(10.5f);
  EXPECT_EQ(counter.CountFrame(20.0f), 2);
}

// A period is the clock's frequency divided by the rate, about 16.7 million ticks at the default
// rate of 60.
TEST(FrameTimerTest, TicksPerFrameFollowTheRate) {
  FrameTimer timer;
  EXPECT_EQ(timer.GetRate(), 60);
  EXPECT_EQ(timer.GetTicksPerFrame(), platform::GetHighResolutionFrequency() / 60);
  timer.SetRate(7);
  EXPECT_EQ(timer.GetTicksPerFrame(), platform::GetHighResolutionFrequency() / 7);
}

TEST(FrameTimerTest, RateOfZeroOrLessPacesNothing) {
  for (int rate : {0, -5}) {
    FrameTimer timer;
    timer.SetRate(rate);
    EXPECT_EQ(timer.GetTicksPerFrame(), 0) << rate;
    const std::int64_t start = platform::ReadHighResolutionCounter();
    // Waits for the clock to move on, so that the check does not depend on how the timer treats a
    // reading equal to its last one.
    while (platform::ReadHighResolutionCounter() == start) {
    }
    EXPECT_TRUE(timer.IsFrameDue()) << rate;
  }
}

TEST(FrameTimerTest, GrantsAtMostOneFramePerPeriodAndDoesNotMakeUpLateFrames) {
  FrameTimer timer;
  timer.SetRate(2);  // half a second per frame
  // Spins until the first grant, which starts the period measured below.
  while (!timer.IsFrameDue()) {
  }
  std::int64_t granted = platform::ReadHighResolutionCounter();
  EXPECT_FALSE(timer.IsFrameDue());
  int due = 0;
  // Watches only half of the period, a quarter of a second, so a reading taken a little after the
  // grant cannot run into the next frame.
  while (platform::ReadHighResolutionCounter() - granted < timer.GetTicksPerFrame() / 2) {
    due += timer.IsFrameDue();
  }
  EXPECT_EQ(due, 0);
}

TEST(ClockTest, ClocksAreMonotonic) {
  std::int64_t before = platform::ReadHighResolutionCounter();
  std::uint32_t ticks = platform::GetTickCountMs();
  // Equal readings are allowed, since both may fall within the same tick.
  EXPECT_GE(platform::ReadHighResolutionCounter(), before);
  EXPECT_GE(platform::GetTickCountMs() - ticks, 0u);
  EXPECT_EQ(platform::GetHighResolutionFrequency(), 1000000000);
}

}  // namespace
