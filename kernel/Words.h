#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The shared word list that SplitWords fills: the command line, settings.ini lines and the
// OpenGL extension string all pass through it.
extern std::vector<std::string> g_Words;

// Replaces g_Words with the maximal runs of non-white-space characters of the text.
void SplitWords(const char* text);

// Reads one line (up to a line feed or the end of the stream, at most 255 characters kept; the
// rest of a longer line is skipped) and splits it into g_Words.
void ReadWordLine(std::FILE* stream);
