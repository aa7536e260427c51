#pragma once

#include "kernel/DisplaySettings.h"

// Reads the five settings lines (renderer choice, windowed flag, width, height, bit depth) into
// the given fields; false, with nothing changed, when the file cannot be opened as a file.
bool ReadSettingsFile(const char* fileName, int& useDirectX, DisplaySettings& display);
