/*
 * Manages a single C stream through opening, formatted writing and closing, with a null pointer
 * standing for closed.
 */
#include "kernel/TextFile.h"

#include <cstdarg>

#include "kernel/RegularFile.h"

TextFile::~TextFile() {
  Close();
}

bool TextFile::Open(const char* name, const char* mode) {
  // The old stream is closed even if the new open fails, which leaves none open.
  Close();
  m_Stream = OpenRegularFile(name, mode);
  return m_Stream != nullptr;
}

void TextFile::Close() {
  if (m_Stream == nullptr) return;
  std::fclose(m_Stream);
  // Clearing the pointer keeps the destructor from closing the stream twice.
  m_Stream = nullptr;
}

void TextFile::WriteLine(const char* format, ...) {
  if (m_Stream == nullptr) return;
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  std::fputs(text, m_Stream);
  std::fputc('\n', m_Stream);
}
