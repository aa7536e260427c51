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

class BenchHashTest : public testing::TestWithParam<PinnedWorkload> {};

TEST_P(BenchHashTest, WorkloadPrintsItsPinnedHash) {
  if (!kPinnedHashesApply) GTEST_SKIP() << kPinnedHashesSkipReason;
  const std::string output = RunBench(GetParam().arguments);
  ASSERT_NE(output.find("\"engine\":\"pellix\""), std::string::npos) << output;
  EXPECT_EQ(HashOf(output), GetParam().hash) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Pinned, BenchHashTest,
    testing::Values(PinnedWorkload{"pyramid --steps 10", "fbdd608aa7b8dd56"},
                    PinnedWorkload{"pen --n 150 --steps 50", "bee1295f1fed12f0"},
                    PinnedWorkload{"wall --steps 160", "038aada3de831c72"},
                    PinnedWorkload{"scene dominoes --variant 3 --steps 1000", "1451f749636e68e3"}));

}  // namespace
