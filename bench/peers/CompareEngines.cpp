// compare [--n ROUNDS]: every workload of the benchmark page on pellix, Bullet and ODE, the
// engines interleaved within each round so that all three see the same machine load; prints the
// medians over the rounds as a table.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/Workload.h"

extern char** environ;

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

std::string SelfPath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminating zero, so the returned length alone marks the end of the path.
  if (length <= 0) return "pellix-bench";
  return std::string(path, static_cast<size_t>(length));
}

// Runs this program on one workload and engine and returns its result line, or "" on failure.
std::string RunOnce(const std::string& self, const char* engine, const Run& run) {
  // The array only borrows its strings: self outlives the call and the others are literals.
  // posix_spawn needs the closing null pointer added below.
  std::vector<const char*> args = {self.c_str(), "--engine", engine, run.workload};
  if (run.n != nullptr) {
    args.push_back("--n");
    args.push_back(run.n);
  }
  args.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the write end of the pipe, so what the workload prints
  // arrives here. Its standard error stays shared with this process.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr,
                                  const_cast<char* const*>(args.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its own copy of the write end before reading. While it stays open, read
  // would never report the end of the output and the loop would hang.
  close(pipeEnds[1]);
  std::string output;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  // The wait comes after the pipe is drained, because a child blocked on a full pipe would never
  // exit. If the spawn failed there is no child, and the first test skips waitpid. An end by
  // signal counts as failure, as does a non-zero exit code.
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "";
  }
  return output;
}

// The number after "key": in a result line; negative when absent.
double ReadField(const std::string& line, const std::string& key) {
  // The opening quote is part of the search, so "ms_mean" does not match inside "cpu_ms_mean".
  const size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return -1.0;
  // Skips the key, its two quotes and the colon: for ms_mean that is 7 + 3 = 10 characters.
  return std::atof(line.c_str() + at + key.size() + 3);
}

// Sorts its own copy, so the caller's samples keep their order. An even count averages the middle
// two: 4, 1, 3, 2 gives 2.5. No samples give -1, the same mark ReadField uses for an absent value.
double Median(std::vector<double> values) {
  if (values.empty()) return -1.0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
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
  std::printf(
      "Medians of %d interleaved round%s; ms = wall ms_mean per step, cpu = cpu_ms_mean.\n\n",
      rounds, rounds == 1 ? "" : "s");
  std::printf(
      "| workload | pellix ms | bullet ms | ode ms | pellix / faster peer | pellix cpu | bullet "
      "cpu "
      "| ode cpu | cpu ratio |\n|---|---|---|---|---|---|---|---|---|\n");
  for (const Run& run : kRuns) {
    const std::string label = Label(run);
    double wall[kEngineCount], cpu[kEngineCount];
    for (int e = 0; e < kEngineCount; ++e) {
      // An engine whose runs of this workload all failed has no entry, and its columns show
      // -1.000.
      const auto found = figures[e].find(label);
      wall[e] = found == figures[e].end() ? -1.0 : Median(found->second.wall);
      cpu[e] = found == figures[e].end() ? -1.0 : Median(found->second.cpu);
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
                                    "[--n ROUNDS]  every workload on pellix, bullet and ode, "
                                    "interleaved; prints the ratio table",
                                    RunCompare);

}  // namespace
