/*
 * Checks the word splitter, the line reader built on it, the kernel's log and fatal messages, and
 * the text file wrapper. Splitter and reader both leave their result in the global g_Words, which
 * each call replaces. The log functions are called without a Kernel object and append to log.txt
 * in the working directory.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "KernelFixture.h"
#include "kernel/Kernel.h"

namespace {

class WordsAndLogTest : public KernelFixture {};

TEST(SplitWordsTest, CutsAtEveryKindOfWhiteSpaceAndNeverMakesEmptyWords) {
  // A leftover word shows that the old contents are dropped, not added to.
  g_Words = {"stale"};
  SplitWords(" \t a\vbb\f\r\nccc  \n");
  EXPECT_EQ(g_Words, (std::vector<std::string>{"a", "bb", "ccc"}));
  SplitWords("");
  EXPECT_TRUE(g_Words.empty());
  SplitWords("GL_ARB_multitexture GL_ARB_multitexture2");
  EXPECT_EQ(g_Words.size(), 2u);
}

TEST_F(WordsAndLogTest, ReadWordLineReadsOneLineKeepsAtMost255CharactersAndEndsQuietly) {
  // The second line keeps 255 of its 300 letters; the other 45 and " cut" are skipped, so the next
  // read starts at "last". That line has no line end and must still be read.
  WriteFile("words.txt", "first line\n" + std::string(300, 'a') + " cut\nlast");
  std::FILE* stream = std::fopen("words.txt", "rt");
  ASSERT_NE(stream, nullptr);
  ReadWordLine(stream);
  EXPECT_EQ(g_Words, (std::vector<std::string>{"first", "line"}));
  ReadWordLine(stream);
  ASSERT_EQ(g_Words.size(), 1u);
  EXPECT_EQ(g_Words[0], std::string(255, 'a'));
  ReadWordLine(stream);
  EXPECT_EQ(g_Words, (std::vector<std::string>{"last"}));
  // At the end of the file the words are cleared, so the previous line is not seen twice.
  ReadWordLine(stream);
  EXPECT_TRUE(g_Words.empty());
  std::fclose(stream);
}

TEST_F(WordsAndLogTest, LogAppendsExactlyWhatWasFormattedAndLogLineAddsALineEnd) {
  Kernel::Log("Texture loaded    : %s", "data/ascii.tga");
  Kernel::Log("\n");
  Kernel::LogLine("%d lights", 8);
  Kernel::Log("no end");
  EXPECT_EQ(ReadFile("log.txt"), "Texture loaded    : data/ascii.tga\n8 lights\nno end");
}

TEST_F(WordsAndLogTest, MessagesAreCutAt1023Characters) {
  std::string longText(2000, 'x');
  Kernel::LogLine("%s", longText.c_str());
  // The limit applies to the text alone; the line end is added after the cut and is never lost.
  EXPECT_EQ(ReadFile("log.txt"), std::string(1023, 'x') + "\n");
  try {
    Kernel::Fatal("%s", longText.c_str());
    FAIL() << "Fatal returned";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()), std::string(1023, 'x'));
  }
}

TEST_F(WordsAndLogTest, AnUnwritableLogLosesTheMessageQuietly) {
  ASSERT_EQ(std::system("mkdir log.txt"), 0);  // a directory cannot be opened for appending
  Kernel::LogLine("lost");
  SUCCEED();
}

TEST_F(WordsAndLogTest, TextFileWritesLinesAndReopensCleanly) {
  TextFile file;
  EXPECT_FALSE(file.Open("missing/file.txt", "rt"));
  ASSERT_TRUE(file.Open("out.txt", "wt"));
  file.WriteLine("%s =\t%d", "Key", 3);
  // Closing out.txt also flushes it, which is why its text can be read back while the object is
  // still in use.
  ASSERT_TRUE(file.Open("other.txt", "wt"));  // closes out.txt first
  EXPECT_EQ(ReadFile("out.txt"), "Key =\t3\n");
}

}  // namespace
