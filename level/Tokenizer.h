#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "level/Token.h"

// A line-oriented lexer for C-like text: keywords, delimiters and operators, identifiers, string
// literals, integers, floats and booleans, with line and block comments skipped.
class Tokenizer {
 public:
  // Builds the delimiter and keyword lists; the operators ("=", "{", "}", ...) only when asked.
  void Init(bool withOperators);

  bool ParseFile(const char* fileName, TokenList* tokens);
  bool ParseStream(std::FILE* stream, TokenList* tokens);
  // Classifies the text under the kind hint (0 for a plain word) and appends it, or nothing when
  // the text does not fit the hinted kind.
  void AddToken(const std::string& text, int hint);

  const std::string& GetLastError() const { return m_LastError; }

  bool m_EmitLineEnds = false;
  bool m_BlockComments = false;

 private:
  void LexLine(const std::string& line);
  // Length of the longest delimiter starting at position i, 0 when none does.
  std::size_t DelimiterAt(const std::string& line, std::size_t i) const;
  bool IsDelimiter(const std::string& text) const;
  bool IsKeyword(const std::string& text) const;
  void Flush(const std::string& line, std::size_t start, std::size_t end);
  void Append(Token token);
  void SetError(const char* format, ...) __attribute__((format(printf, 2, 3)));

  std::vector<std::string> m_Delimiters;
  std::vector<std::string> m_Keywords;
  bool m_InBlockComment = false;
  std::vector<std::string> m_FileNames;
  int m_Line = 0;
  std::string m_LastError;
  TokenList* m_Tokens = nullptr;
};
