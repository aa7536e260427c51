// The coloured order's results are its own, but the workloads behave under it as under the
// sequential order: the pen's bodies settle with none escaping and none non-finite, and the ball
// knocks down as many bricks of the wall.

#include <gtest/gtest.h>

#include <string>

#include "bench/BenchRunner.h"

namespace {

double FigureOf(const std::string& line, const std::string& key) {
  const size_t start = line.find("\"" + key + "\":");
  if (start == std::string::npos) return -1.0;
  return std::stod(line.substr(start + key.size() + 3));
}

TEST(ColouredOrderTest, PenSettlesWithNothingEscaping) {
  const std::string line = RunBench("pen --n 600 --steps 300 --order coloured --threads 3");
  ASSERT_NE(line.find("\"hash\""), std::string::npos) << line;
  EXPECT_EQ(FigureOf(line, "escaped"), 0.0) << line;
  EXPECT_EQ(FigureOf(line, "non_finite"), 0.0) << line;
  EXPECT_GT(FigureOf(line, "asleep"), 0.0) << line;
}

TEST(ColouredOrderTest, WallFallsAsUnderTheSequentialOrder) {
  const std::string sequential = RunBench("wall --steps 300");
  const std::string coloured = RunBench("wall --steps 300 --order coloured --threads 3");
  ASSERT_GT(FigureOf(sequential, "bricks_moved"), 0.0) << sequential;
  EXPECT_EQ(FigureOf(coloured, "bricks_moved"), FigureOf(sequential, "bricks_moved")) << coloured;
  EXPECT_EQ(FigureOf(coloured, "bricks_escaped"), 0.0) << coloured;
  EXPECT_EQ(FigureOf(coloured, "non_finite"), 0.0) << coloured;
}

}  // namespace
