#pragma once

#include <stdexcept>

// Raised by Kernel::Fatal and caught only by the entry point, which logs and shows the text.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const char* message) : std::runtime_error(message) {}
};
