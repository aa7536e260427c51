#pragma once

#include <string>

// Names from outside (a level's texture names, an archive's members, a shader's images) become
// paths only when they stay below their folder: relative, no drive, no "..". Windows separators
// are read as folders. False, and `path` unusable, otherwise.
bool ToSafeRelativePath(const std::string& name, std::string& path);
