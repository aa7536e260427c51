/*
 * Checks a profiler that keeps one block per label, numbered in order of first use. Begin stamps a
 * block's start even with timing off, while Mark works only with timing on: the first Mark of a
 * label opens an interval and the next one closes it, adding to the block's count and total. The
 * timing tests spin for a known span between marks and compare totals with it. The report tests
 * write the blocks to a file and parse it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "physics/dynamics/Profiler.h"

TEST(ProfilerTest, RepeatedBeginKeepsOneBlockAndRestampsIt) {
  Profiler profiler;
  profiler.Begin("Physics");
  const auto first = profiler.GetStart(0);
  profiler.Begin("Physics");
  EXPECT_EQ(profiler.GetBlockCount(), 1);
  EXPECT_EQ(profiler.GetBlock("Physics"), 0);
  // Greater or equal, because two readings taken this close together may be the same.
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

TEST(ProfilerTest, MarkRecordsNothingUnlessTimingIsOn) {
  Profiler profiler;
  EXPECT_FALSE(profiler.IsTiming());
  // Unlike Begin, a Mark with timing off does not even create the block.
  profiler.Mark("joints");
  EXPECT_EQ(profiler.GetBlockCount(), 0);
  EXPECT_EQ(profiler.GetReportFile(), "ProfilerReport.txt");
  profiler.SetReportFile("Sweep.txt");
  EXPECT_EQ(profiler.GetReportFile(), "Sweep.txt");
}

TEST(ProfilerTest, MoreThanAHundredLabelsStaySafe) {
  Profiler profiler;
  // The label is a temporary string, gone once Begin returns, so the lookup after the loop must
  // not depend on the caller's storage.
  for (int i = 0; i < 150; ++i) profiler.Begin("block " + std::to_string(i));
  EXPECT_EQ(profiler.GetBlockCount(), 150);
  EXPECT_EQ(profiler.GetBlock("block 149"), 149);
}

namespace {

// Returns an empty string if the file cannot be opened; the label checks on the parsed lines then
// fail.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Spins until at least the whole span has passed on the steady clock. The lower bounds on the
// totals below rest on this.
void Wait(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
  }
}

}  // namespace

TEST(ProfilerTimingTest, PairsOfMarksAddTheirIntervalsNestedOrNot) {
  Profiler profiler;
  profiler.EnableTiming();
  const auto begun = std::chrono::steady_clock::now();
  for (int round = 0; round < 3; ++round) {
    profiler.Mark("outer");
    profiler.Mark("inner");
    Wait(std::chrono::milliseconds(2));
    profiler.Mark("inner");
    profiler.Mark("outer");
  }
  const auto spent =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begun)
          .count();
  const int outer = profiler.GetBlock("outer");
  const int inner = profiler.GetBlock("inner");
  ASSERT_EQ(outer, 0);
  ASSERT_EQ(inner, 1);
  EXPECT_EQ(profiler.GetCount(outer), 3);
  EXPECT_EQ(profiler.GetCount(inner), 3);
  // Totals are in nanoseconds: three rounds of 2 ms make at least 6,000,000.
  EXPECT_GE(profiler.GetTotal(inner), 6'000'000);
  // The outer marks enclose the inner ones in each round, so the outer total cannot be the
  // smaller.
  EXPECT_GE(profiler.GetTotal(outer), profiler.GetTotal(inner));
  // The counter's rate is measured against the monotonic clock, to a small fraction.
  EXPECT_LE(profiler.GetTotal(outer), spent + spent / 100);
}

TEST(ProfilerTimingTest, MarksWhileTimingIsOffOrAfterItWasSwitchedOffAreNotCounted) {
  Profiler profiler;
  profiler.EnableTiming();
  profiler.Mark("phase");
  profiler.DisableTiming();  // the open interval is forgotten, not closed by the next Mark
  profiler.Mark("phase");
  EXPECT_FALSE(profiler.IsTiming());
  profiler.EnableTiming();
  profiler.Mark("phase");
  // Had the interval from before the switch stayed open, this Mark would have closed it and the
  // count would already be 1.
  EXPECT_EQ(profiler.GetCount(profiler.GetBlock("phase")), 0) << "a Mark after the switch opens";
  profiler.Mark("phase");
  EXPECT_EQ(profiler.GetCount(profiler.GetBlock("phase")), 1);
}

TEST(ProfilerTimingTest, TheSameLabelFromAnotherPlaceIsTheSameBlock) {
  Profiler profiler;
  profiler.EnableTiming();
  // Two copies of one text at two addresses, as two source files of the library pass them.
  const char first[] = "AddContact";
  // Two arrays rather than two equal literals, which a compiler may merge into one address.
  const char second[] = "AddContact";
  ASSERT_NE(static_cast<const void*>(first), static_cast<const void*>(second));
  // Matched by text, the four marks open, close, open and close one block, which gives a count of
  // 2. Matched by address they would make two blocks with a count of 1 each.
  profiler.Mark(first);
  profiler.Mark(second);
  profiler.Mark(second);
  profiler.Mark(first);
  EXPECT_EQ(profiler.GetBlockCount(), 1);
  EXPECT_EQ(profiler.GetCount(profiler.GetBlock("AddContact")), 2);
}

TEST(ProfilerReportTest, ReportListsEveryBlockInOrderWithCountsAndTimes) {
  const std::string path = testing::TempDir() + "profiler_report.txt";
  Profiler profiler;
  profiler.SetReportFile(path);
  // Begun before timing is on and not marked later, so this block reaches the report with a count
  // of zero.
  profiler.Begin("Physics");
  profiler.EnableTiming();
  for (int round = 0; round < 4; ++round) {
    profiler.Mark("solve");
    Wait(std::chrono::milliseconds(1));
    profiler.Mark("solve");
  }
  ASSERT_TRUE(profiler.WriteReport());
  std::istringstream lines(ReadWhole(path));
  std::string header, physics, solve, extra;
  std::getline(lines, header);
  std::getline(lines, physics);
  std::getline(lines, solve);
  EXPECT_FALSE(std::getline(lines, extra)) << "one line per block";
  EXPECT_NE(header.find("count"), std::string::npos);
  std::istringstream physicsFields(physics);
  std::string label;
  // A line that ends after its label leaves this at -1, so a missing count cannot pass for the
  // expected zero.
  int count = -1;
  double total = -1.0;
  physicsFields >> label >> count >> total;
  EXPECT_EQ(label, "Physics");
  EXPECT_EQ(count, 0) << "Begin closes nothing";
  std::istringstream solveFields(solve);
  double mean = 0.0;
  solveFields >> label >> count >> total >> mean;
  EXPECT_EQ(label, "solve");
  EXPECT_EQ(count, 4);
  // The report gives milliseconds: four waits of 1 ms.
  EXPECT_GE(total, 4.0);
  // The slack covers the rounding of the printed figures.
  EXPECT_NEAR(mean, total / 4, 0.001);
  std::remove(path.c_str());
}

TEST(ProfilerReportTest, AReportThatCannotBeWrittenIsAFailure) {
  Profiler profiler;
  // The folder does not exist and WriteReport is not expected to create it.
  profiler.SetReportFile(testing::TempDir() + "no-such-folder/ProfilerReport.txt");
  profiler.Begin("Physics");
  EXPECT_FALSE(profiler.WriteReport());
}
