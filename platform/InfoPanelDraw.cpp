/*
 * Draws a read-only box over the top right of a window's client area, measuring its text first so
 * the width is settled before the box begins.
 */
#include "platform/InfoPanelDraw.h"

#include <imgui.h>

#include <algorithm>

#include "platform/InfoPanel.h"
#include "platform/OverlayWindowFlags.h"

namespace platform {

namespace {

constexpr float kMargin = 4.0f;
constexpr float kGraphHeight = 48.0f;

// The panel's width: its own, or wider where a line needs it.
float PanelWidth(const InfoPanel& panel) {
  float widest = ImGui::CalcTextSize(panel.widestLine.c_str()).x;
  for (const std::string& line : panel.lines) {
    widest = std::max(widest, ImGui::CalcTextSize(line.c_str()).x);
  }
  // The padding counts on both sides: with a width of 240, a widest text of 250 and a padding of
  // 8, the panel becomes 266 wide.
  return std::max(panel.width, widest + 2.0f * ImGui::GetStyle().WindowPadding.x);
}

}  // namespace

void DrawInfoPanel(const InfoPanel& panel, float clientTop, float clientWidth) {
  if (!panel.visible) return;
  // The pivot (1, 0) places the box's top right corner here, so a wider panel grows to the left.
  ImGui::SetNextWindowPos(ImVec2(clientWidth - kMargin, clientTop + panel.top + kMargin),
                          ImGuiCond_Always, ImVec2(1.0f, 0.0f));
  const float width = PanelWidth(panel);
  // Equal limits fix the width while the height follows the content.
  ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0.0f), ImVec2(width, FLT_MAX));
  ImGui::SetNextWindowBgAlpha(0.75f);
  if (ImGui::Begin(panel.title.c_str(), nullptr, kOverlayWindowFlags)) {
    ImGui::TextUnformatted(panel.title.c_str());
    ImGui::Separator();
    for (const std::string& line : panel.lines) ImGui::TextUnformatted(line.c_str());
    if (!panel.graph.empty()) {
      ImGui::PlotLines("##graph", panel.graph.data(), static_cast<int>(panel.graph.size()), 0,
                       panel.graphLabel.c_str(), 0.0f, panel.graphMax,
                       ImVec2(ImGui::GetContentRegionAvail().x, kGraphHeight));
    }
  }
  // Dear ImGui needs End even when Begin returned false.
  ImGui::End();
}

}  // namespace platform
