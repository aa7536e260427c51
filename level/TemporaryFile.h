#pragma once

#include <string>

// A file in the working directory that exists only while this object does, whatever leaves the
// scope (a fatal error included).
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : m_Name(std::move(name)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  const char* Name() const { return m_Name.c_str(); }
  // Raises a fatal error when the file could not be created.
  void RequireWritten() const;

 private:
  std::string m_Name;
};
