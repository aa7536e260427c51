#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TokenKind : std::int32_t {
  kTokenKeyword = 1,
  kTokenDelimiter = 2,
  kTokenIdentifier = 3,
  kTokenString = 4,
  kTokenInteger = 5,
  kTokenFloat = 6,
  kTokenBoolean = 7
};

// One lexed token: the text for keywords, delimiters, identifiers and strings, the value for
// numbers and booleans, and where it came from.
struct Token {
  std::int32_t m_Kind = 0;
  std::string m_Text;
  std::int32_t m_Integer = 0;
  double m_Float = 0.0;
  std::uint8_t m_Boolean = 0;
  int m_Line = 0;
  std::string m_FileName;
};

using TokenList = std::vector<Token>;
