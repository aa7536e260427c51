// pellix-bench: headless workloads on the physics library alone, or on a peer engine.
//   pellix-bench [--engine pellix|bullet|ode] <workload> [--n N] [--steps S]
//   pellix-bench [--engine pellix|bullet|ode] scene <name> [--variant N] [--steps S] [--record]
// and on every workload [--threads N] [--order sequential|coloured]: the worlds' step settings.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "bench/peers/PeerMirror.h"

namespace {

void PrintUsage() {
  std::fprintf(stderr,
               "usage: pellix-bench [--engine pellix|bullet|ode] <workload> [--n N] [--steps S] "
               "[--variant N] [--record] [--threads N] [--order sequential|coloured]\n"
               "workloads:\n%s",
               DescribeWorkloads().c_str());
}

// More threads than any machine the bench runs on has cores.
constexpr int kMaxThreads = 1024;

// Reads a positive integer; false for anything else.
bool ParseCount(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value <= 0 || value > 100000000) return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseOptions(int argc, char** argv, BenchOptions& options) {
  for (int i = 2; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--n") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.n)) return false;
    } else if (std::strcmp(argv[i], "--steps") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.steps)) return false;
    } else if (std::strcmp(argv[i], "--variant") == 0 && hasValue) {
      if (!ParseCount(argv[++i], options.variant)) return false;
    } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
      StepSettings settings = GetStepSettings();
      if (!ParseCount(argv[++i], settings.threads) || settings.threads > kMaxThreads) return false;
      SetStepSettings(settings);
    } else if (std::strcmp(argv[i], "--order") == 0 && hasValue) {
      StepSettings settings = GetStepSettings();
      const char* order = argv[++i];
      if (std::strcmp(order, "sequential") == 0) {
        settings.order = SolverOrder::Sequential;
      } else if (std::strcmp(order, "coloured") == 0) {
        settings.order = SolverOrder::Coloured;
      } else {
        return false;
      }
      SetStepSettings(settings);
    } else if (std::strcmp(argv[i], "--record") == 0) {
      options.record = true;
    } else if (i == 2 && argv[i][0] != '-') {
      options.scene = argv[i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--engine") == 0) {
    if (!SelectEngine(argv[2])) {
      PrintUsage();
      return 2;
    }
    // The rest reads as a command line without the engine choice.
    argc -= 2;
    argv += 2;
  }
  if (argc < 2) {
    PrintUsage();
    return 2;
  }
  const WorkloadFunction run = FindWorkload(argv[1]);
  BenchOptions options;
  if (run == nullptr || !ParseOptions(argc, argv, options)) {
    PrintUsage();
    return 2;
  }
  return run(options);
}
