/*
 * Runs a program as a child process, collects what it prints, and picks single values out of the
 * result line by plain text search. A caller passes SelfPath to RunChild, then hands the output to
 * ReadField or ReadText.
 */
#include "bench/ChildRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

extern char** environ;

std::string SelfPath() {
  char path[4096];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "pellix-bench";
  return std::string(path, static_cast<size_t>(length));
}

std::string RunChild(const std::string& self, const std::vector<std::string>& arguments) {
  std::vector<const char*> args = {self.c_str()};
  for (const std::string& argument : arguments) args.push_back(argument.c_str());
  args.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr,
                                  const_cast<char* const*>(args.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or the read loop would never see the end of the
  // output.
  close(pipeEnds[1]);
  std::string output;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  // The pipe is drained before waiting, so a child with much output can't block on a full pipe.
  // The spawn result is tested first because without a child there is nothing to wait for.
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "";
  }
  return output;
}

double ReadField(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return -1.0;
  // Skips two quotes and the colon: "ms_mean" has 7 characters, so the number starts 10 after the
  // match.
  return std::atof(line.c_str() + at + key.size() + 3);
}

std::string ReadText(const std::string& line, const std::string& key) {
  const std::string quoted = "\"" + key + "\":\"";
  const size_t at = line.find(quoted);
  if (at == std::string::npos) return "";
  const size_t start = at + quoted.size();
  return line.substr(start, line.find('"', start) - start);
}

double MedianOf(std::vector<double> values) {
  if (values.empty()) return -1.0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}
