/*
 * Draws one text in an input-transparent box, centred near the top of the client area, in colours
 * of its own.
 */
#include "platform/NoticeDraw.h"

#include <imgui.h>

#include "platform/OverlayWindowFlags.h"

namespace platform {

namespace {

constexpr float kMargin = 8.0f;

}  // namespace

void DrawNotice(const std::string& text, float clientTop, float clientWidth) {
  // The pivot (0.5, 0) centres the box whatever the text's width.
  ImGui::SetNextWindowPos(ImVec2(clientWidth * 0.5f, clientTop + kMargin), ImGuiCond_Always,
                          ImVec2(0.5f, 0.0f));
  // Yellow on near-black, whatever the menu bar's light style.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.05f, 0.05f, 0.05f, 0.9f));
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.9f, 0.1f, 1.0f));
  if (ImGui::Begin("##notice", nullptr, kOverlayWindowFlags)) ImGui::TextUnformatted(text.c_str());
  ImGui::End();
  // Must match the two pushes above, or the colours leak into later windows.
  ImGui::PopStyleColor(2);
}

}  // namespace platform
