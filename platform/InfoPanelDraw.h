#pragma once

// Platform internals: draws a window's information panel with Dear ImGui.

namespace platform {

struct InfoPanel;

// Inside a user-interface frame of a window whose client area starts clientTop pixels below the
// window's top and is clientWidth pixels wide.
void DrawInfoPanel(const InfoPanel& panel, float clientTop, float clientWidth);

}  // namespace platform
