#pragma once

// Platform internals: draws a window's menu as a Dear ImGui main menu bar.

namespace platform {

class Menu;
class Window;

// The height in pixels of the bar along the window's top edge.
constexpr int kMenuBarHeight = 19;

// Inside a user-interface frame of the window: draws the bar and its open popups; a chosen item
// posts its command to the window.
void DrawMenuBar(Menu& menu, Window* window);

}  // namespace platform
