// The tokenizer on the texts of the entity lump and the C-like texts it was made for.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "level/Tokenizer.h"

namespace {

// One token a case expects: kind is compared with m_Kind and text with m_Text. String tokens are
// listed without their enclosing quotes.
struct Expected {
  int kind;
  std::string text;
};

// One row of the parameter table. The withOperators flag goes to Tokenizer::Init, and name becomes
// the end of the test's name, so it must be unique in the table and hold only letters, digits and
// underscores.
struct LexCase {
  const char* name;
  bool withOperators;
  const char* text;
  std::vector<Expected> tokens;
};

// Runs a fresh tokenizer over text by way of a temporary file, since ParseStream reads a FILE*. A
// failed parse is reported with EXPECT_TRUE, not ASSERT_TRUE, which cannot be used in a function
// that returns a value; the stream is closed either way and the caller gets whatever list was
// filled.
TokenList Lex(const char* text, bool withOperators, bool blockComments = false) {
  std::FILE* stream = std::tmpfile();
  std::fputs(text, stream);
  // Writing leaves the position at the end of the file, so without this the parse would start
  // behind the text.
  std::rewind(stream);
  Tokenizer tokenizer;
  tokenizer.Init(withOperators);
  tokenizer.m_BlockComments = blockComments;
  TokenList tokens;
  EXPECT_TRUE(tokenizer.ParseStream(stream, &tokens));
  std::fclose(stream);
  return tokens;
}

class TokenizerCases : public ::testing::TestWithParam<LexCase> {};

TEST_P(TokenizerCases, SplitsTheTextIntoTypedTokens) {
  const LexCase& c = GetParam();
  const TokenList tokens = Lex(c.text, c.withOperators);
  // Stops the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(tokens.size(), c.tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].m_Kind, c.tokens[i].kind) << "token " << i;
    EXPECT_EQ(tokens[i].m_Text, c.tokens[i].text) << "token " << i;
  }
}

// Pins the less obvious splits. Braces are delimiters only with operators on, while a lone minus
// is a delimiter even without them. The minus joins "-12" but is cut off from "-.5". An escaped
// quote does not end a string, and its backslash stays in the token's text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TokenizerCases,
    ::testing::Values(
        LexCase{"QuotedPair",
                true,
                "\"classname\" \"info_player_deathmatch\"\n",
                {{kTokenString, "classname"}, {kTokenString, "info_player_deathmatch"}}},
        LexCase{
            "BracesWithOperators", true, "{ }", {{kTokenDelimiter, "{"}, {kTokenDelimiter, "}"}}},
        LexCase{"BracesWithoutOperators",
                false,
                "{ }",
                {{kTokenIdentifier, "{"}, {kTokenIdentifier, "}"}}},
        LexCase{"NegativeInteger", false, "-12", {{kTokenInteger, "-12"}}},
        LexCase{"MinusBeforeFraction", false, "-.5", {{kTokenDelimiter, "-"}, {kTokenFloat, ".5"}}},
        LexCase{"MinusBetweenWords",
                false,
                "a-b",
                {{kTokenIdentifier, "a"}, {kTokenDelimiter, "-"}, {kTokenIdentifier, "b"}}},
        LexCase{"LineComment", false, "x // y z", {{kTokenIdentifier, "x"}}},
        LexCase{"SlashesInsideString",
                false,
                "\"a // b\" c",
                {{kTokenString, "a // b"}, {kTokenIdentifier, "c"}}},
        LexCase{"EscapedQuoteStaysInString",
                false,
                "\"say \\\"hi\\\"\"",
                {{kTokenString, "say \\\"hi\\\""}}},
        LexCase{
            "EmptyStringIsAToken", true, "\"\" \"x\"", {{kTokenString, ""}, {kTokenString, "x"}}},
        LexCase{"NumbersBooleansKeywords",
                false,
                "3.25 0x1F true include name",
                {{kTokenFloat, "3.25"},
                 {kTokenInteger, "0x1F"},
                 {kTokenBoolean, "true"},
                 {kTokenKeyword, "include"},
                 {kTokenIdentifier, "name"}}},
        LexCase{"LongestOperatorWins",
                true,
                "a<=b",
                {{kTokenIdentifier, "a"}, {kTokenDelimiter, "<="}, {kTokenIdentifier, "b"}}},
        LexCase{"CarriageReturnSeparates",
                true,
                "\"a\" \"b\"\r\n}\r\n",
                {{kTokenString, "a"}, {kTokenString, "b"}, {kTokenDelimiter, "}"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The values are read from the field that fits the kind: m_Integer, m_Float or m_Boolean.
// Hexadecimal 0x1F is 1 * 16 + 15 = 31.
TEST(TokenizerTest, NumberTokensCarryTheirValues) {
  const TokenList tokens = Lex("-12 0x1F 2.5 false 99999999999", false);
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0].m_Integer, -12);
  EXPECT_EQ(tokens[1].m_Integer, 31);
  EXPECT_DOUBLE_EQ(tokens[2].m_Float, 2.5);
  EXPECT_EQ(tokens[3].m_Boolean, 0);
  EXPECT_EQ(tokens[4].m_Integer, 2147483647);  // saturates instead of overflowing
}

// With m_EmitLineEnds set, a line end becomes a token of its own, whose text is a slash and an n,
// not a newline character. It carries the number of the line it closes, counted from 1, so the
// first one is "/n@1" and b follows as "b@2".
TEST(TokenizerTest, LineEndsAndLineNumbersWhenAsked) {
  std::FILE* stream = std::tmpfile();
  std::fputs("a\nb c\n", stream);
  std::rewind(stream);
  Tokenizer tokenizer;
  tokenizer.Init(false);
  tokenizer.m_EmitLineEnds = true;
  TokenList tokens;
  ASSERT_TRUE(tokenizer.ParseStream(stream, &tokens));
  std::fclose(stream);
  std::vector<std::string> texts;
  for (const Token& token : tokens)
    texts.push_back(token.m_Text + "@" + std::to_string(token.m_Line));
  EXPECT_EQ(texts, (std::vector<std::string>{"a@1", "/n@1", "b@2", "c@2", "/n@2"}));
}

// With the option only a and c are left. Without it the two comment marks and the b between them
// stay as tokens, which makes five.
TEST(TokenizerTest, BlockCommentsAreDroppedOnlyWithTheOption) {
  EXPECT_EQ(Lex("a /* b */ c", false, true).size(), 2u);
  EXPECT_EQ(Lex("a /* b */ c", false, false).size(), 5u);
}

// A failing call must return false, leave its exact message in GetLastError and add nothing to the
// list. The messages differ in detail: the one from ParseFile names the path and ends in a
// newline, the one from ParseStream does neither.
TEST(TokenizerTest, FailuresAreReportedWithTheirTexts) {
  struct FailureCase {
    // Receives both objects, so that a case can pass the real list on or ignore it and pass null.
    std::function<bool(Tokenizer&, TokenList&)> call;
    std::string error;
  };
  const FailureCase cases[] = {
      {[](Tokenizer& t, TokenList&) { return t.ParseFile("whatever.txt", nullptr); },
       "Function requires a valid token list"},
      {[](Tokenizer& t, TokenList& list) {
         return t.ParseFile("/nonexistent/entities.temp", &list);
       },
       "ERROR: file /nonexistent/entities.temp can't be opened for parsing.\n"},
      {[](Tokenizer& t, TokenList&) { return t.ParseStream(stdin, nullptr); },
       "Must have a valid token list to operate on."},
      {[](Tokenizer& t, TokenList& list) { return t.ParseStream(nullptr, &list); },
       "ERROR: file can't be opened for parsing."},
  };
  for (const FailureCase& c : cases) {
    // A new tokenizer for each case keeps an earlier message from satisfying a later check.
    Tokenizer tokenizer;
    tokenizer.Init(true);
    TokenList tokens;
    EXPECT_FALSE(c.call(tokenizer, tokens));
    EXPECT_EQ(tokenizer.GetLastError(), c.error);
    EXPECT_TRUE(tokens.empty());
  }
}

}  // namespace
