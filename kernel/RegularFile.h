#pragma once

#include <cstdio>

// Opens a file like fopen, but only a regular file: a directory or a device under the expected
// name opens on some systems and then reads as nothing, which callers would take for content.
std::FILE* OpenRegularFile(const char* name, const char* mode);
