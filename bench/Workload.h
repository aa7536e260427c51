#pragma once

#include <string>

// Command-line settings shared by every workload; a workload substitutes its own default for a
// value the user did not give (zero).
struct BenchOptions {
  int n = 0;
  int steps = 0;
  std::string scene;  // the scene workload's subject
  int variant = 0;
  bool record = false;  // scene runs keep the world's step record, as the debug views have it

  int CountOr(int fallback) const { return n > 0 ? n : fallback; }
  int StepsOr(int fallback) const { return steps > 0 ? steps : fallback; }
};

using WorkloadFunction = int (*)(const BenchOptions& options);

// Each workload registers itself from its own file with a static instance of this type, so a new
// workload is one more file and no change to main.
class WorkloadRegistration {
 public:
  WorkloadRegistration(const char* name, const char* usage, WorkloadFunction run);
};

// The workload of that name, or null.
WorkloadFunction FindWorkload(const std::string& name);
// One line per workload: its name and usage.
std::string DescribeWorkloads();
