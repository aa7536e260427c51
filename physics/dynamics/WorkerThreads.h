#pragma once

class SpinBarrier;

// The threads a world's step may use. Work is cut into parts that keep their results apart; the
// caller takes the results in part order afterwards, so that nothing a step computes depends on
// how many threads ran it, nor on which thread ran which part.
class WorkerThreads {
 public:
  // Counts below 1 mean 1: the step runs on the calling thread alone.
  void SetCount(int count) { m_Count = count < 1 ? 1 : count; }
  int GetCount() const { return m_Count; }
  bool IsParallel() const { return m_Count > 1; }

  // Calls part(p, thread) for every p in [0, parts), each exactly once, on up to GetCount()
  // threads; thread is in [0, GetCount()) and no two parts run on one thread at once. Part p = 0
  // runs on the calling thread (thread 0). Returns when every part is done.
  template <typename Part>
  void Run(int parts, Part& part) const {
    RunParts(
        parts, [](void* context, int p, int thread) { (*static_cast<Part*>(context))(p, thread); },
        &part);
  }

  // Calls team(thread, threads, barrier) once on each thread of a team of up to GetCount()
  // threads, all at the same time (threads is the team's size, thread in [0, threads); thread 0
  // is the calling thread); the calls wait for one another at the barrier.
  template <typename Team>
  void RunTeam(Team& team) const {
    RunTeam([](void* context, int thread, int threads,
               SpinBarrier& barrier) { (*static_cast<Team*>(context))(thread, threads, barrier); },
            &team);
  }

  // The parts of a range of count items that Run spreads best: a few per thread, so that a slow
  // part does not hold the others up, and not much fewer than minimum items each.
  int PartsFor(int count, int minimum) const;
  // Part p's items of count items cut into parts equal parts: [begin, end).
  static int PartBegin(int count, int parts, int p) {
    return static_cast<int>(static_cast<long long>(count) * p / parts);
  }

 private:
  using PartFunction = void (*)(void* context, int part, int thread);
  void RunParts(int parts, PartFunction function, void* context) const;
  using TeamFunction = void (*)(void* context, int thread, int threads, SpinBarrier& barrier);
  void RunTeam(TeamFunction function, void* context) const;

  int m_Count = 1;
};
