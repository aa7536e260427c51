#include "platform/DialogUnits.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>

namespace platform {

namespace {

constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The dialogs draw with Dear ImGui's built-in font; a font atlas of its own measures it without
// needing a window or a frame.
class DialogFont {
 public:
  DialogFont() : m_Font(m_Atlas.AddFontDefault()) { m_Atlas.Build(); }

  float Width(const char* text) const {
    return m_Font->CalcTextSizeA(m_Font->FontSize, FLT_MAX, 0.0f, text).x;
  }
  float Height() const { return m_Font->FontSize; }

 private:
  ImFontAtlas m_Atlas;
  ImFont* m_Font;
};

const DialogFont& Font() {
  static const DialogFont font;
  return font;
}

// The average letter width, rounded to whole pixels as the window system rounds it.
float AverageLetterWidth() {
  static const float width = std::floor((Font().Width(kLetters) / 26.0f + 1.0f) / 2.0f);
  return width;
}

}  // namespace

float DialogUnitsToPixelsX(float units) {
  return units * AverageLetterWidth() / 4.0f;
}

float DialogUnitsToPixelsY(float units) {
  return units * Font().Height() / 8.0f;
}

float DialogTextWidth(const char* text) {
  return Font().Width(text);
}

}  // namespace platform
