/*
 * Keeps the workloads in one map from name to usage text and function, which registration objects
 * fill and lookup and the usage listing read.
 */
#include "bench/Workload.h"

#include <map>

namespace {

struct Entry {
  std::string usage;
  WorkloadFunction run;
};

std::map<std::string, Entry>& Registry() {
  // Built on first use, so registrations running during static initialisation find the map ready
  // whatever order the files initialise in.
  static std::map<std::string, Entry> registry;
  return registry;
}

}  // namespace

WorkloadRegistration::WorkloadRegistration(const char* name, const char* usage,
                                           WorkloadFunction run) {
  Registry()[name] = Entry{usage, run};
}

WorkloadFunction FindWorkload(const std::string& name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : found->second.run;
}

std::string DescribeWorkloads() {
  std::string text;
  for (const auto& entry : Registry()) {
    text += "  " + entry.first + " " + entry.second.usage + "\n";
  }
  return text;
}
