#pragma once

namespace platform {

// The control identifier of a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

// Writes "caption: text" to standard error and shows the text in a modal box with one OK button
// (Enter or Escape closes it). Returns at once when there is no display to show it on (see
// RunModalDialog for the rules that keep it from waiting forever).
void ShowMessageBox(const char* text, const char* caption);

}  // namespace platform
