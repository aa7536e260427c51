#include <gtest/gtest.h>

#include "physics/dynamics/Profiler.h"

TEST(ProfilerTest, RepeatedBeginKeepsOneBlockAndRestampsIt) {
  Profiler profiler;
  profiler.Begin("Physics");
  const auto first = profiler.GetStart(0);
  profiler.Begin("Physics");
  EXPECT_EQ(profiler.GetBlockCount(), 1);
  EXPECT_EQ(profiler.GetBlock("Physics"), 0);
  EXPECT_GE(profiler.GetStart(0), first);
}

TEST(ProfilerTest, LabelsDifferingInCaseAreSeparateBlocksNumberedInOrder) {
  Profiler profiler;
  profiler.Begin("physics");
  profiler.Begin("Physics");
  EXPECT_EQ(profiler.GetBlockCount(), 2);
  EXPECT_EQ(profiler.GetBlock("physics"), 0);
  EXPECT_EQ(profiler.GetBlock("Physics"), 1);
  EXPECT_EQ(profiler.GetBlock("PHYSICS"), -1);
}

TEST(ProfilerTest, MarkRecordsNothing) {
  Profiler profiler;
  profiler.Mark("joints");
  EXPECT_EQ(profiler.GetBlockCount(), 0);
  EXPECT_EQ(profiler.GetReportFile(), "ProfilerReport.txt");
  profiler.SetReportFile("Sweep.txt");
  EXPECT_EQ(profiler.GetReportFile(), "Sweep.txt");
}

TEST(ProfilerTest, MoreThanAHundredLabelsStaySafe) {
  Profiler profiler;
  for (int i = 0; i < 150; ++i) profiler.Begin("block " + std::to_string(i));
  EXPECT_EQ(profiler.GetBlockCount(), 150);
  EXPECT_EQ(profiler.GetBlock("block 149"), 149);
}
