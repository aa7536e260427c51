// A short soak of every scene's scripted run: the state stays finite and the memory of the run
// does not grow with the steps.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "bench/BenchRunner.h"

namespace {

// The number after "key": in a result line, or NaN when it is missing.
double FigureOf(const std::string& line, const std::string& key) {
  const size_t start = line.find("\"" + key + "\":");
  if (start == std::string::npos) return std::nan("");
  return std::stod(line.substr(start + key.size() + 3));
}

std::string WorkloadOf(const std::string& line) {
  const std::string key = "\"workload\":\"";
  const size_t start = line.find(key);
  if (start == std::string::npos) return "";
  return line.substr(start + key.size(), line.find('"', start + key.size()) - start - key.size());
}

TEST(SoakTest, EveryScenesRunStaysFiniteWithoutGrowingMemory) {
  constexpr int kSteps = 3000;
  std::istringstream output(RunBench("soak --steps " + std::to_string(kSteps)));
  int scenes = 0;
  bool sawDominoes = false;
  for (std::string line; std::getline(output, line);) {
    const std::string scene = WorkloadOf(line);
    SCOPED_TRACE(line);
    ASSERT_FALSE(scene.empty());
    ++scenes;
    sawDominoes |= scene == "dominoes";
    EXPECT_EQ(FigureOf(line, "steps"), kSteps);
    EXPECT_EQ(FigureOf(line, "non_finite"), 0);
    // The bench keeps 8 bytes per step of timings; anything far beyond is the world growing.
    EXPECT_LT(FigureOf(line, "rss_end_kb") - FigureOf(line, "rss_start_kb"), 16 * 1024);
  }
  EXPECT_GE(scenes, 2);
  EXPECT_TRUE(sawDominoes);
}

}  // namespace
