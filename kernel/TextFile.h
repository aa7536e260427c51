#pragma once

#include <cstdio>

// Owns one open C stream or none; closes it when destroyed or reopened.
class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Opens the file in a standard open mode ("wt", "rt"); false when that fails.
  bool Open(const char* name, const char* mode);
  void Close();
  // Formats with printf rules (at most 1023 characters) and writes the text and a line end.
  void WriteLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

  std::FILE* GetStream() const { return m_Stream; }

 private:
  std::FILE* m_Stream = nullptr;
};
