#pragma once

#include <cstdint>

// The menu's options of the demo application (the scene host keeps the scenes' state).

extern bool LightingEnabled;
extern bool TexturingEnabled;
extern bool WireframeEnabled;
// The scenes still step their physics but draw nothing.
extern bool RenderingDisabled;
extern bool FrameRateLocked;
// The menu item whose check mark the next command removes.
extern std::uint16_t LastCommand;

// The scene the program starts in: the dominoes.
constexpr int kStartScene = 2;
