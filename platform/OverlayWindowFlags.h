#pragma once

// Platform internals: what the small read-only boxes drawn over a window's frame (the
// information panel, notices) are in Dear ImGui's terms.

#include <imgui.h>

namespace platform {

constexpr ImGuiWindowFlags kOverlayWindowFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_AlwaysAutoResize;

}  // namespace platform
