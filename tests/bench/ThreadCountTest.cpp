// No result may depend on the number of threads a world steps on: every workload and every
// scene's scripted run ends in the same state, to the bit, on 1, 2, 3 and 8 threads, in either
// solver order. 3 cuts the work into parts that match no power of two; 8 is more threads than a
// small machine has cores.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "bench/BenchRunner.h"

namespace {

std::string FieldOf(const std::string& line, const std::string& key) {
  const std::string quoted = "\"" + key + "\":\"";
  const size_t start = line.find(quoted);
  if (start == std::string::npos) return "";
  const size_t end = line.find('"', start + quoted.size());
  return line.substr(start + quoted.size(), end - start - quoted.size());
}

// The hash of each result line the bench prints for these arguments, by workload name.
std::map<std::string, std::string> HashesOf(const std::string& arguments) {
  std::map<std::string, std::string> hashes;
  std::istringstream output(RunBench(arguments));
  for (std::string line; std::getline(output, line);) {
    const std::string workload = FieldOf(line, "workload");
    if (!workload.empty()) hashes[workload] = FieldOf(line, "hash");
  }
  return hashes;
}

class ThreadCountTest : public testing::TestWithParam<const char*> {};

TEST_P(ThreadCountTest, HashesAreTheSameOnEveryThreadCount) {
  for (const char* order : {"sequential", "coloured"}) {
    SCOPED_TRACE(order);
    const std::string arguments = std::string(GetParam()) + " --order " + order;
    const std::map<std::string, std::string> oneThread = HashesOf(arguments + " --threads 1");
    ASSERT_FALSE(oneThread.empty()) << arguments;
    for (const auto& [workload, hash] : oneThread) {
      ASSERT_EQ(hash.size(), 16u) << workload;
    }
    for (int threads : {2, 3, 8}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      EXPECT_EQ(HashesOf(arguments + " --threads " + std::to_string(threads)), oneThread);
    }
  }
}

// Every workload that hashes its world (fall prints positions and steps its world itself); the
// soak workload runs every scene's scripted run from the scene table, one line each. Under the
// sanitizers the runs are shorter.
#ifdef PELLIX_SANITIZED_BUILD
INSTANTIATE_TEST_SUITE_P(Workloads, ThreadCountTest,
                         testing::Values("pyramid --steps 3", "pen --n 300 --steps 40",
                                         "wall --steps 60", "scene stress --n 200 --steps 10",
                                         "soak --steps 60"));
#else
INSTANTIATE_TEST_SUITE_P(Workloads, ThreadCountTest,
                         testing::Values("pyramid --steps 40", "pen --n 600 --steps 150",
                                         "wall --steps 200", "scene stress --n 400 --steps 40",
                                         "soak --steps 300"));
#endif

}  // namespace
