/*
 * Keeps the arguments both as a word list and as one joined string; the getters return references
 * to these, whose contents the next SetCommandLine replaces.
 */
#include "platform/CommandLine.h"

namespace platform {

namespace {

std::string g_CommandLine;
std::vector<std::string> g_Arguments;

}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  g_Arguments.assign(argv, argv + argc);
  g_CommandLine.clear();
  for (const std::string& argument : g_Arguments) {
    if (!g_CommandLine.empty()) g_CommandLine += ' ';
    g_CommandLine += argument;
  }
}

const std::string& GetCommandLine() {
  return g_CommandLine;
}

const std::vector<std::string>& GetCommandLineArguments() {
  return g_Arguments;
}

}  // namespace platform
