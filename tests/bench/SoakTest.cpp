// A short soak of every scene's headless run: the state stays finite, no body leaves the world
// but those the scene lets go by design, and the memory of the run does not grow with the steps.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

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

#ifdef PELLIX_SANITIZED_BUILD
// Under the sanitizers a step costs tens of times as much, every allocation is padded and freed
// memory is held back to catch its later use: the run is shorter, and resident memory says
// nothing about the world's growth there (LeakSanitizer reports what is never freed).
constexpr int kSteps = 300;
constexpr bool kResidentMemoryIsTheWorlds = false;
#else
constexpr int kSteps = 3000;
constexpr bool kResidentMemoryIsTheWorlds = true;
#endif

TEST(SoakTest, EveryScenesRunStaysFiniteAndInsideWithoutGrowingMemory) {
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
    EXPECT_EQ(FigureOf(line, "escaped"), 0);
    // The bench keeps 8 bytes per step of timings; anything far beyond is the world growing.
    if (kResidentMemoryIsTheWorlds) {
      EXPECT_LT(FigureOf(line, "rss_end_kb") - FigureOf(line, "rss_start_kb"), 16 * 1024);
    }
  }
  EXPECT_GE(scenes, 2);
  EXPECT_TRUE(sawDominoes);
}

// Long soaks go one scene at a time: a named scene runs alone, an unknown name runs nothing.
TEST(SoakTest, NamedSceneIsSoakedAlone) {
  struct Case {
    const char* arguments;
    const char* onlyScene;  // null: no result line at all
  };
  for (const Case& c : {Case{"soak chain --steps 20", "chain"}, Case{"soak car --steps 20", "car"},
                        Case{"soak nosuch --steps 20", nullptr}}) {
    SCOPED_TRACE(c.arguments);
    std::istringstream output(RunBench(c.arguments));
    std::vector<std::string> scenes;
    for (std::string line; std::getline(output, line);) scenes.push_back(WorkloadOf(line));
    if (c.onlyScene == nullptr) {
      EXPECT_TRUE(scenes.empty());
    } else {
      EXPECT_EQ(scenes, std::vector<std::string>{c.onlyScene});
    }
  }
}

}  // namespace
