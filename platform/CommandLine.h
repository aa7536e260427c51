#pragma once

#include <string>
#include <vector>

namespace platform {

// The process command line: the program name and its arguments, as main received them.
void SetCommandLine(int argc, const char* const* argv);
// The whole command line, the words separated by single blanks.
const std::string& GetCommandLine();
const std::vector<std::string>& GetCommandLineArguments();

}  // namespace platform
