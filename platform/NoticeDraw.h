#pragma once

// Platform internals: draws a window's notice with Dear ImGui.

#include <string>

namespace platform {

// Inside a user-interface frame: the text in a dark box centred at the top of a client area that
// starts clientTop pixels below the window's top and is clientWidth pixels wide.
void DrawNotice(const std::string& text, float clientTop, float clientWidth);

}  // namespace platform
