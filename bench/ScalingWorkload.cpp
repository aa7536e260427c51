// scaling [DIR] [--n ROUNDS]: every comparison workload at 1, 2, 4, 8 and all threads (those the
// machine has), in every solver order, each run a process of its own and the runs of a round
// interleaved; prints the medians over the rounds as a table with the speed-up over the
// sequential order on one thread and the hash of each run, and with DIR writes two plots there
// as SVG files through gnuplot.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/Workload.h"

namespace {

struct Subject {
  const char* workload;
  const char* n;  // null: the workload's own size
  int bodies;     // for the plot against the body count; 0 when it is not a pen
};

const Subject kSubjects[] = {{"pen", "250", 250},   {"pen", "500", 500},  {"pen", "1000", 1000},
                             {"pen", "2000", 2000}, {"wall", nullptr, 0}, {"pyramid", nullptr, 0}};
const char* const kOrders[] = {"sequential", "coloured"};

std::string Label(const Subject& subject) {
  return subject.n != nullptr ? std::string(subject.workload) + " n=" + subject.n
                              : subject.workload;
}

std::vector<int> ThreadCounts() {
  const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<int> counts;
  for (int count : {1, 2, 4, 8, all}) {
    if (count <= all && std::find(counts.begin(), counts.end(), count) == counts.end()) {
      counts.push_back(count);
    }
  }
  return counts;
}

// Per subject, order and thread count: the ms per step of each round and the hashes seen.
struct Cell {
  std::vector<double> ms;
  std::vector<std::string> hashes;
};
using Key = std::tuple<std::string, std::string, int>;

double MedianMs(const std::map<Key, Cell>& cells, const Key& key) {
  const auto found = cells.find(key);
  return found == cells.end() ? -1.0 : MedianOf(found->second.ms);
}

// The hash every round gave, or each distinct hash (joined by " / ") when the rounds differ.
std::string HashesOf(const Cell& cell) {
  std::vector<std::string> distinct = cell.hashes;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::string text;
  for (const std::string& hash : distinct) text += (text.empty() ? "" : " / ") + hash;
  return text;
}

void PrintTable(const std::map<Key, Cell>& cells, const std::vector<int>& counts, int rounds) {
  std::printf(
      "Medians of %d interleaved round%s; ms = wall ms_mean per step; speed-up over the "
      "sequential order on 1 thread.\n\n",
      rounds, rounds == 1 ? "" : "s");
  std::printf("| workload | order | threads | ms | speed-up | hash |\n|---|---|---|---|---|---|\n");
  for (const Subject& subject : kSubjects) {
    const std::string label = Label(subject);
    const double base = MedianMs(cells, {label, "sequential", 1});
    for (const char* order : kOrders) {
      for (int threads : counts) {
        const Key key{label, order, threads};
        const auto found = cells.find(key);
        if (found == cells.end()) continue;
        const double ms = MedianOf(found->second.ms);
        std::printf("| %s | %s | %d | %.3f | %.2f | %s |\n", label.c_str(), order, threads, ms,
                    ms > 0.0 && base > 0.0 ? base / ms : 0.0, HashesOf(found->second).c_str());
      }
    }
  }
}

// Two plots: ms per step against the pen's body count on one thread and on all, and the
// speed-up of every workload against the thread count.
void WritePlots(const std::string& directory, const std::map<Key, Cell>& cells,
                const std::vector<int>& counts) {
  const std::string data = directory + "/scaling.dat";
  FILE* out = std::fopen(data.c_str(), "w");
  if (out == nullptr) {
    std::fprintf(stderr, "pellix-bench scaling: cannot write %s\n", data.c_str());
    return;
  }
  const int all = counts.back();
  std::fprintf(out, "# bodies, ms on 1 thread and on %d threads, per order\n", all);
  for (const Subject& subject : kSubjects) {
    if (subject.bodies == 0) continue;
    std::fprintf(out, "%d", subject.bodies);
    for (const char* order : kOrders) {
      std::fprintf(out, " %.4f %.4f", MedianMs(cells, {Label(subject), order, 1}),
                   MedianMs(cells, {Label(subject), order, all}));
    }
    std::fprintf(out, "\n");
  }
  std::fprintf(out, "\n\n# threads, speed-up per workload and order\n");
  for (int threads : counts) {
    std::fprintf(out, "%d", threads);
    for (const Subject& subject : kSubjects) {
      const double base = MedianMs(cells, {Label(subject), "sequential", 1});
      for (const char* order : kOrders) {
        const double ms = MedianMs(cells, {Label(subject), order, threads});
        std::fprintf(out, " %.4f", ms > 0.0 ? base / ms : 0.0);
      }
    }
    std::fprintf(out, "\n");
  }
  std::fclose(out);

  FILE* gnuplot = popen("gnuplot", "w");
  if (gnuplot == nullptr) {
    std::fprintf(stderr, "pellix-bench scaling: gnuplot did not start\n");
    return;
  }
  const int orders = static_cast<int>(std::size(kOrders));
  std::fprintf(gnuplot,
               "set terminal svg size 720,440 dynamic font 'DejaVu Sans,12'\n"
               "set key top left\nset grid\n"
               "set output '%s/ms-per-step.svg'\n"
               "set title 'pen: ms per step against bodies'\n"
               "set xlabel 'bodies'\nset ylabel 'ms per step'\nplot ",
               directory.c_str());
  for (int o = 0; o < orders; ++o) {
    std::fprintf(gnuplot,
                 "%s'%s' index 0 using 1:%d with linespoints title '%s, 1 thread', "
                 "'%s' index 0 using 1:%d with linespoints title '%s, %d threads'",
                 o == 0 ? "" : ", ", data.c_str(), 2 + 2 * o, kOrders[o], data.c_str(), 3 + 2 * o,
                 kOrders[o], all);
  }
  std::fprintf(gnuplot,
               "\nset output '%s/speed-up.svg'\n"
               "set title 'speed-up over the sequential order on 1 thread'\n"
               "set xlabel 'threads'\nset ylabel 'speed-up'\nset logscale x 2\nplot ",
               directory.c_str());
  int column = 2;
  for (const Subject& subject : kSubjects) {
    for (int o = 0; o < orders; ++o) {
      std::fprintf(gnuplot, "%s'%s' index 1 using 1:%d with linespoints title '%s, %s'",
                   column == 2 ? "" : ", ", data.c_str(), column, Label(subject).c_str(),
                   kOrders[o]);
      ++column;
    }
  }
  std::fprintf(gnuplot, "\n");
  if (pclose(gnuplot) != 0) std::fprintf(stderr, "pellix-bench scaling: gnuplot failed\n");
}

int RunScaling(const BenchOptions& options) {
  const int rounds = options.CountOr(1);
  const std::string self = SelfPath();
  const std::vector<int> counts = ThreadCounts();
  std::map<Key, Cell> cells;
  for (int round = 0; round < rounds; ++round) {
    for (const Subject& subject : kSubjects) {
      for (const char* order : kOrders) {
        for (int threads : counts) {
          std::vector<std::string> args = {subject.workload};
          if (subject.n != nullptr) args.insert(args.end(), {"--n", subject.n});
          args.insert(args.end(), {"--threads", std::to_string(threads), "--order", order});
          const std::string line = RunChild(self, args);
          if (line.empty()) {
            std::fprintf(stderr, "pellix-bench scaling: %s, %s, %d threads failed\n",
                         Label(subject).c_str(), order, threads);
            continue;
          }
          std::fprintf(stderr, "%s", line.c_str());
          Cell& cell = cells[{Label(subject), order, threads}];
          cell.ms.push_back(ReadField(line, "ms_mean"));
          cell.hashes.push_back(ReadText(line, "hash"));
        }
      }
    }
  }
  PrintTable(cells, counts, rounds);
  if (!options.scene.empty()) WritePlots(options.scene, cells, counts);
  return 0;
}

const WorkloadRegistration kScaling("scaling",
                                    "[DIR] [--n ROUNDS]  every workload at 1, 2, 4, 8 and all "
                                    "threads in every solver order: scaling table, and plots "
                                    "in DIR",
                                    RunScaling);

}  // namespace
