/*
 * Formats log and fatal messages in fixed stack buffers and defines the two globals that tie the
 * kernel to its entry flow. Log and LogLine share one append helper, while Fatal writes nothing
 * itself and leaves logging to the catcher of its exception.
 */
#include <cstdarg>
#include <cstdio>

#include "kernel/Kernel.h"

namespace {

constexpr int kMessageBufferSize = 1024;
const char* const kLogFileName = "log.txt";

void AppendToLog(const char* format, va_list arguments, bool withLineEnd) {
  char text[kMessageBufferSize];
  std::vsnprintf(text, sizeof text, format, arguments);
  std::FILE* log = std::fopen(kLogFileName, "at");
  // A log that cannot be opened drops the message, so logging never stops the program.
  if (log == nullptr) return;
  std::fputs(text, log);
  if (withLineEnd) std::fputc('\n', log);
  std::fclose(log);
}

}  // namespace

Kernel* g_Kernel = nullptr;
bool g_Running = true;

void Kernel::Log(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  AppendToLog(format, arguments, false);
  va_end(arguments);
}

void Kernel::LogLine(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  AppendToLog(format, arguments, true);
  va_end(arguments);
}

void Kernel::Fatal(const char* format, ...) {
  char text[kMessageBufferSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // The exception keeps its own copy of the text, so the local buffer may vanish during unwinding.
  throw FatalError(text);
}
