// The bench's workloads print the state hash of their world at the end; the pinned hashes catch
// a change to the results that timing figures would hide. When a change of the results is
// intended, pin the hash the failing case prints.

#include <gtest/gtest.h>

#include <string>

#include "bench/BenchRunner.h"
#include "support/PinnedHashes.h"

namespace {

struct PinnedWorkload {
  const char* arguments;
  const char* hash;
};

std::ostream& operator<<(std::ostream& out, const PinnedWorkload& workload) {
  return out << workload.arguments;
}

// The value of "hash" in the result line, or empty.
std::string HashOf(const std::string& line) {
  const std::string key = "\"hash\":\"";
  const size_t start = line.find(key);
  if (start == std::string::npos) return "";
  const size_t end = line.find('"', start + key.size());
  if (end == std::string::npos) return "";
  return line.substr(start + key.size(), end - start - key.size());
}

// The number after "key": in the result line, or -1.
double NumberOf(const std::string& line, const std::string& key) {
  const size_t start = line.find("\"" + key + "\":");
  if (start == std::string::npos) return -1.0;
  return std::stod(line.substr(start + key.size() + 3));
}

class BenchHashTest : public testing::TestWithParam<PinnedWorkload> {};

TEST_P(BenchHashTest, WorkloadPrintsItsPinnedHash) {
  if (!kPinnedHashesApply) GTEST_SKIP() << kPinnedHashesSkipReason;
  const std::string output = RunBench(GetParam().arguments);
  ASSERT_NE(output.find("\"engine\":\"pellix\""), std::string::npos) << output;
  EXPECT_EQ(HashOf(output), GetParam().hash) << output;
}

// The step record only reads the world: a recorded run ends where the plain one does, and its
// line tells what the last step's solve worked on.
TEST(BenchRecordTest, RecordedStressRunReportsItsLastSolveAndKeepsItsHash) {
  const std::string plain = RunBench("scene stress --n 300 --steps 10");
  const std::string recorded = RunBench("scene stress --n 300 --steps 10 --record");
  ASSERT_FALSE(HashOf(plain).empty()) << plain;
  EXPECT_EQ(HashOf(recorded), HashOf(plain));
  EXPECT_EQ(NumberOf(plain, "contacts"), -1.0) << plain;
  const double contacts = NumberOf(recorded, "contacts");
  const double islands = NumberOf(recorded, "islands");
  const double largest = NumberOf(recorded, "largest_island");
  const double passes = NumberOf(recorded, "solver_passes");
  EXPECT_GT(contacts, 0.0) << recorded;
  EXPECT_GE(islands, 1.0) << recorded;
  EXPECT_GE(largest, 2.0) << recorded;  // bodies on bodies, not only on the floor
  EXPECT_LE(largest, 300.0) << recorded;
  // The scene's 15 iterations make at most 7 passes of a forward and a backward sweep.
  EXPECT_GE(passes, 1.0) << recorded;
  EXPECT_LE(passes, 7.0) << recorded;
}

INSTANTIATE_TEST_SUITE_P(
    Pinned, BenchHashTest,
    testing::Values(PinnedWorkload{"pyramid --steps 10", "fbdd608aa7b8dd56"},
                    PinnedWorkload{"pen --n 150 --steps 50", "bee1295f1fed12f0"},
                    PinnedWorkload{"wall --steps 160", "038aada3de831c72"},
                    PinnedWorkload{"scene dominoes --variant 3 --steps 1000", "6a532f5431f8fa26"}));

}  // namespace
