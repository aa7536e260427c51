// compare [--n ROUNDS] [--threads N]: every workload of the benchmark page on pellix (on N
// threads) and on Bullet and ODE, the engines interleaved within each round so that all three
// see the same machine load; prints the medians over the rounds as a table.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/ChildRun.h"
#include "bench/Workload.h"

namespace {

struct Run {
  const char* workload;
  const char* n;  // null: the workload's own size
};

const Run kRuns[] = {{"pen", "250"},  {"pen", "500"},    {"pen", "1000"},
                     {"pen", "2000"}, {"wall", nullptr}, {"pyramid", nullptr}};
// The position in this list is the engine's index everywhere below: in the figures array and in
// the table columns, where 0 is the program's own engine and 1 and 2 are the peers. The names must
// be ones that SelectEngine accepts.
const char* const kEngines[] = {"pellix", "bullet", "ode"};
constexpr int kEngineCount = 3;

// One engine's samples for one workload, with one entry in each list for every run that succeeded.
struct Figures {
  std::vector<double> wall;
  std::vector<double> cpu;
};

// Runs this program on one workload and engine and returns its result line, or "" on failure.
// pellix steps on the threads the command line gave; the peers on one.
std::string RunOnce(const std::string& self, const char* engine, const Run& run) {
  std::vector<std::string> args = {"--engine", engine, run.workload};
  if (run.n != nullptr) args.insert(args.end(), {"--n", run.n});
  if (std::string(engine) == "pellix") {
    args.insert(args.end(), {"--threads", std::to_string(GetStepSettings().threads)});
  }
  return RunChild(self, args);
}

// Serves both as the row title and as the key into the figures, so RunCompare and PrintTable must
// build it the same way. The size keeps the pen runs apart, as in "pen n=250".
std::string Label(const Run& run) {
  return run.n != nullptr ? std::string(run.workload) + " n=" + run.n : run.workload;
}

void PrintRatio(double own, double peerA, double peerB) {
  // A missing figure is -1 and therefore wins the minimum, so a dash is printed unless all three
  // figures are present. With 2.0 against 1.6 and 4.0 the ratio is 1.25; below 1 the own engine is
  // faster.
  const double faster = std::min(peerA, peerB);
  if (own > 0.0 && faster > 0.0) {
    std::printf(" %.2f |", own / faster);
  } else {
    std::printf(" – |");
  }
}

void PrintTable(const std::map<std::string, Figures> figures[kEngineCount], int rounds) {
  const int threads = GetStepSettings().threads;
  std::printf(
      "Medians of %d interleaved round%s; ms = wall ms_mean per step, cpu = cpu_ms_mean; pellix "
      "on %d thread%s, the peers on one.\n\n",
      rounds, rounds == 1 ? "" : "s", threads, threads == 1 ? "" : "s");
  std::printf(
      "| workload | pellix ms | bullet ms | ode ms | pellix / faster peer | pellix cpu | bullet "
      "cpu "
      "| ode cpu | cpu ratio |\n|---|---|---|---|---|---|---|---|---|\n");
  for (const Run& run : kRuns) {
    const std::string label = Label(run);
    double wall[kEngineCount], cpu[kEngineCount];
    for (int e = 0; e < kEngineCount; ++e) {
      const auto found = figures[e].find(label);
      wall[e] = found == figures[e].end() ? -1.0 : MedianOf(found->second.wall);
      cpu[e] = found == figures[e].end() ? -1.0 : MedianOf(found->second.cpu);
    }
    std::printf("| %s | %.3f | %.3f | %.3f |", label.c_str(), wall[0], wall[1], wall[2]);
    PrintRatio(wall[0], wall[1], wall[2]);
    std::printf(" %.3f | %.3f | %.3f |", cpu[0], cpu[1], cpu[2]);
    PrintRatio(cpu[0], cpu[1], cpu[2]);
    std::printf("\n");
  }
}

int RunCompare(const BenchOptions& options) {
  // Here --n counts rounds, not bodies; without it there is one round.
  const int rounds = options.CountOr(1);
  const std::string self = SelfPath();
  std::map<std::string, Figures> figures[kEngineCount];
  for (int round = 0; round < rounds; ++round) {
    for (const Run& run : kRuns) {
      // The engine that goes first changes from round to round.
      for (int k = 0; k < kEngineCount; ++k) {
        // Round 0 runs the engines in the order 0, 1, 2, round 1 as 1, 2, 0 and round 2 as 2, 0,
        // 1.
        const int e = (k + round) % kEngineCount;
        const std::string line = RunOnce(self, kEngines[e], run);
        if (line.empty()) {
          std::fprintf(stderr, "pellix-bench compare: %s on %s failed\n", Label(run).c_str(),
                       kEngines[e]);
          // A failed run adds no sample, so the medians cover the runs that succeeded and the
          // comparison goes on.
          continue;
        }
        // Progress goes to standard error, which leaves standard output to the table alone.
        std::fprintf(stderr, "%s", line.c_str());
        Figures& f = figures[e][Label(run)];
        f.wall.push_back(ReadField(line, "ms_mean"));
        f.cpu.push_back(ReadField(line, "cpu_ms_mean"));
      }
    }
  }
  PrintTable(figures, rounds);
  return 0;
}

const WorkloadRegistration kCompare("compare",
                                    "[--n ROUNDS] [--threads N]  every workload on pellix, "
                                    "bullet and ode, interleaved; prints the ratio table",
                                    RunCompare);

}  // namespace
