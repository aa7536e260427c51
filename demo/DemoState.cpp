/*
 * Defines the menu options' shared variables with the values the program starts with.
 */
#include "demo/DemoState.h"

#include "demo/MenuCommands.h"

bool LightingEnabled = true;
bool TexturingEnabled = true;
bool WireframeEnabled = false;
bool RenderingDisabled = false;
bool FrameRateLocked = true;
std::uint16_t LastCommand = command::kDominoes1;
