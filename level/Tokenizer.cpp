/*
 * Splits text into classified tokens, one line at a time. ParseFile opens a file and hands it to
 * ParseStream, which feeds each line to LexLine; words and delimiters found there go through
 * AddToken, which picks the kind and value, and Append, which stamps the line and file name. Init
 * must run first, since delimiters and keywords are recognised only from the lists it builds. The
 * block comment flag carries over from line to line, so a comment may span several.
 */
#include "level/Tokenizer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kBaseDelimiters[] = {".", "/*", "*/", "//", "\"", "/n", "-", "#",
                                       "/", "*",  "(",  ")",  "\\", ",",  ";"};
const char* const kOperators[] = {"=",  "==", "!", "!=", "+",  "++", "--", "+=", "-=",
                                  "*=", "/=", "<", ">",  "<=", ">=", "<<", ">>", "&",
                                  "&&", "^",  "{", "}",  "[",  "]",  ":",  "::", "?"};
const char* const kKeywords[] = {"include", "define", "DEFINE_GUID", "true", "false"};
// Must be at least the length of the longest entry in the two delimiter tables, or that entry
// would never be matched.
constexpr std::size_t kLongestDelimiter = 2;

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits only, after an optional leading "-".
bool IsDecimalInteger(const std::string& text) {
  const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  // An empty text or a lone "-" has no digits, and all_of would accept the empty range.
  if (text.size() == start) return false;
  return std::all_of(text.begin() + start, text.end(), IsDigit);
}

// Digits and ".", after an optional leading "-", with at least one digit.
bool IsFloat(const std::string& text) {
  const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  bool digit = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digit = true;
    } else if (text[i] != '.') {
      return false;
    }
  }
  return digit;
}

bool IsHexInteger(const std::string& text) {
  // At least one digit must follow the prefix, and no leading "-" is accepted.
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  return std::all_of(text.begin() + 2, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool IsBoolean(const std::string& text) {
  return text == "true" || text == "false";
}

// Decimal values beyond 32 bits saturate; hexadecimal ones keep their low 32 bits' pattern.
std::int32_t IntegerValue(const std::string& text) {
  if (IsHexInteger(text)) {
    const unsigned long long value = std::strtoull(text.c_str() + 2, nullptr, 16);
    // 0xFFFFFFFF becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // 3000000000 becomes 2147483647.
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Joins chunks until a newline arrives, so a line may be longer than the buffer. A last line
// without a newline is still returned; false means the stream ended with nothing read.
bool ReadLine(std::FILE* stream, std::string& line) {
  line.clear();
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, stream)) {
    line += chunk;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      return true;
    }
  }
  return !line.empty();
}

}  // namespace

void Tokenizer::Init(bool withOperators) {
  m_Delimiters.clear();
  m_Keywords.clear();
  m_Delimiters.reserve(50);
  m_Keywords.reserve(20);
  m_Delimiters.assign(std::begin(kBaseDelimiters), std::end(kBaseDelimiters));
  // Without the operators, "a=b" stays one word and becomes an identifier.
  if (withOperators)
    m_Delimiters.insert(m_Delimiters.end(), std::begin(kOperators), std::end(kOperators));
  m_Keywords.assign(std::begin(kKeywords), std::end(kKeywords));
  // IsDelimiter and IsKeyword use binary searches, which need sorted lists.
  std::sort(m_Delimiters.begin(), m_Delimiters.end());
  std::sort(m_Keywords.begin(), m_Keywords.end());
}

bool Tokenizer::ParseFile(const char* fileName, TokenList* tokens) {
  if (!tokens) {
    SetError("Function requires a valid token list");
    return false;
  }
  std::FILE* stream = std::fopen(fileName, "r");
  if (!stream) {
    SetError("ERROR: file %s can't be opened for parsing.\n", fileName);
    return false;
  }
  // The name on top of this stack is what Append stamps on each token, so it has to stay there for
  // the whole parse.
  m_FileNames.push_back(fileName);
  const bool parsed = ParseStream(stream, tokens);
  m_FileNames.pop_back();
  std::fclose(stream);
  if (!parsed) {
    SetError("Could not parse file %s.\n", fileName);
    return false;
  }
  return true;
}

bool Tokenizer::ParseStream(std::FILE* stream, TokenList* tokens) {
  if (!tokens) {
    SetError("Must have a valid token list to operate on.");
    return false;
  }
  if (!stream) {
    SetError("ERROR: file can't be opened for parsing.");
    return false;
  }
  // Tokens are appended to whatever the list already holds. Append drops everything while this
  // pointer is null, so AddToken has an effect only during a parse.
  m_Tokens = tokens;
  m_Line = 0;
  std::string line;
  while (ReadLine(stream, line)) {
    ++m_Line;
    LexLine(line);
    // The text is a slash and the letter n, not a newline character; it is in the base delimiter
    // table because AddToken drops a delimiter that is not listed.
    if (m_EmitLineEnds) AddToken("/n", kTokenDelimiter);
  }
  m_Tokens = nullptr;
  return true;
}

// The range from wordStart to i is the word still being collected; a blank, a delimiter or the end
// of the line flushes it. With operators on, "x += -1;" gives x, "+=", the integer -1 and ";".
void Tokenizer::LexLine(const std::string& line) {
  std::size_t wordStart = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Text files written on Windows keep their carriage returns here; they separate like blanks.
    if (c == ' ' || c == '\t' || c == '\r') {
      Flush(line, wordStart, i);
      wordStart = ++i;
      continue;
    }
    const std::size_t length = DelimiterAt(line, i);
    if (length == 0) {
      ++i;
      continue;
    }
    const std::string delimiter = line.substr(i, length);
    // "-1" and ".5" are numbers, not a delimiter and a number.
    if ((delimiter == "." || delimiter == "-") && i + 1 < line.size() && IsDigit(line[i + 1])) {
      ++i;
      continue;
    }
    Flush(line, wordStart, i);
    i += length;
    if (delimiter == "//") {
      if (m_EmitLineEnds) AddToken("/n", kTokenDelimiter);
      return;
    }
    if (delimiter == "\"") {
      // A quote after a backslash does not close the literal, and the backslash stays in the text.
      // On the first pass the character before `end` is the opening quote, so the look back stays
      // within the line and an empty literal closes at once.
      std::size_t end = i;
      while (end < line.size() && !(line[end] == '"' && line[end - 1] != '\\')) ++end;
      // A literal left open at the end of the line ends with it.
      AddToken(line.substr(i, end - i), kTokenString);
      // Steps over the closing quote; an open literal has none, so the position is held at the
      // line's end.
      i = std::min(end + 1, line.size());
    } else if (delimiter == "/*" && m_BlockComments) {
      m_InBlockComment = true;
    } else {
      AddToken(delimiter, kTokenDelimiter);
      if (delimiter == "*/") m_InBlockComment = false;
    }
    wordStart = i;
  }
  Flush(line, wordStart, line.size());
}

std::size_t Tokenizer::DelimiterAt(const std::string& line, std::size_t i) const {
  std::size_t found = 0;
  for (std::size_t length = 1; length <= kLongestDelimiter && i + length <= line.size(); ++length) {
    // The longer match is tried last and wins, so "<=" is not split into "<" and "=".
    if (IsDelimiter(line.substr(i, length))) found = length;
  }
  return found;
}

bool Tokenizer::IsDelimiter(const std::string& text) const {
  return std::binary_search(m_Delimiters.begin(), m_Delimiters.end(), text);
}

bool Tokenizer::IsKeyword(const std::string& text) const {
  return std::binary_search(m_Keywords.begin(), m_Keywords.end(), text);
}

void Tokenizer::Flush(const std::string& line, std::size_t start, std::size_t end) {
  // Adjacent separators leave an empty range, which adds no token.
  if (end > start) AddToken(line.substr(start, end - start), 0);
}

void Tokenizer::AddToken(const std::string& text, int hint) {
  Token token;
  token.m_Text = text;
  switch (hint) {
    case 0:
      // The order of these tests matters. IsFloat also accepts plain digits, so integers go first,
      // and "true" and "false" are in the keyword list too, so booleans go before keywords.
      if (IsDelimiter(text)) {
        token.m_Kind = kTokenDelimiter;
      } else if (IsDecimalInteger(text)) {
        token.m_Kind = kTokenInteger;
      } else if (IsFloat(text)) {
        token.m_Kind = kTokenFloat;
      } else if (IsBoolean(text)) {
        token.m_Kind = kTokenBoolean;
      } else if (IsHexInteger(text)) {
        token.m_Kind = kTokenInteger;
      } else if (IsKeyword(text)) {
        token.m_Kind = kTokenKeyword;
      } else {
        token.m_Kind = kTokenIdentifier;
      }
      break;
    case kTokenKeyword:
      if (IsKeyword(text)) token.m_Kind = kTokenKeyword;
      break;
    case kTokenDelimiter:
      if (IsDelimiter(text)) token.m_Kind = kTokenDelimiter;
      break;
    case kTokenIdentifier:
    case kTokenString:
      // Taken without a check, so an empty string literal still yields a token.
      token.m_Kind = hint;
      break;
    case kTokenInteger:
      if (IsDecimalInteger(text) || IsHexInteger(text)) token.m_Kind = kTokenInteger;
      break;
    case kTokenFloat:
      if (IsFloat(text)) token.m_Kind = kTokenFloat;
      break;
    case kTokenBoolean:
      if (IsBoolean(text)) token.m_Kind = kTokenBoolean;
      break;
    default:
      break;
  }
  // Kind 0 means the text failed the test for its hint.
  if (token.m_Kind == 0) return;
  if (token.m_Kind == kTokenInteger) token.m_Integer = IntegerValue(text);
  if (token.m_Kind == kTokenFloat) token.m_Float = std::strtod(text.c_str(), nullptr);
  if (token.m_Kind == kTokenBoolean) token.m_Boolean = text == "true" ? 1 : 0;
  Append(std::move(token));
}

void Tokenizer::Append(Token token) {
  if (m_InBlockComment || !m_Tokens) return;
  token.m_Line = m_Line;
  // A stream parsed directly, outside ParseFile, has no name to stamp.
  token.m_FileName = m_FileNames.empty() ? std::string() : m_FileNames.back();
  m_Tokens->push_back(std::move(token));
}

void Tokenizer::SetError(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  // Messages longer than 511 characters are cut to fit, terminator included.
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  m_LastError = text;
  std::fputs(text, stderr);
}
