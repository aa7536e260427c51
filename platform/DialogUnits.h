#pragma once

namespace platform {

// Dialog units as the window system defines them, for the font the dialogs are drawn with: a
// horizontal unit is a quarter of the font's average letter width, a vertical unit an eighth of
// its height, so a text that fits its control in the resource fits it on the screen.
float DialogUnitsToPixelsX(float units);
float DialogUnitsToPixelsY(float units);
// Width in pixels of a text in the dialogs' font.
float DialogTextWidth(const char* text);

}  // namespace platform
