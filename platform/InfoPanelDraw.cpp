/*
 * Draws the panel as a Dear ImGui window that takes no input and is described anew from the given
 * data on each call.
 */
#include "platform/InfoPanelDraw.h"

#include <imgui.h>

#include "platform/InfoPanel.h"

namespace platform {

namespace {

constexpr float kMargin = 4.0f;
constexpr float kGraphHeight = 48.0f;
constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_AlwaysAutoResize;

}  // namespace

void DrawInfoPanel(const InfoPanel& panel, float clientTop, float clientWidth) {
  if (!panel.visible) return;
  // The pivot (1, 0) makes this position the panel's top right corner: with clientWidth 800 the
  // right edge lies at 796, whatever the panel's width.
  ImGui::SetNextWindowPos(ImVec2(clientWidth - kMargin, clientTop + panel.top + kMargin),
                          ImGuiCond_Always, ImVec2(1.0f, 0.0f));
  // Equal minimum and maximum fix the width, while auto-resize lets the height follow the content.
  ImGui::SetNextWindowSizeConstraints(ImVec2(panel.width, 0.0f), ImVec2(panel.width, FLT_MAX));
  ImGui::SetNextWindowBgAlpha(0.75f);
  if (ImGui::Begin(panel.title.c_str(), nullptr, kPanelFlags)) {
    ImGui::TextUnformatted(panel.title.c_str());
    ImGui::Separator();
    for (const std::string& line : panel.lines) ImGui::TextUnformatted(line.c_str());
    if (!panel.graph.empty()) {
      ImGui::PlotLines("##graph", panel.graph.data(), static_cast<int>(panel.graph.size()), 0,
                       panel.graphLabel.c_str(), 0.0f, panel.graphMax,
                       ImVec2(ImGui::GetContentRegionAvail().x, kGraphHeight));
    }
  }
  // Dear ImGui needs End even after Begin returned false, so it stays outside the if.
  ImGui::End();
}

}  // namespace platform
