/*
 * Shows a text in a modal dialog sized to fit it. The text goes to standard error first, so it is
 * written even if the dialog closes at once.
 */
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Dialog.h"

namespace platform {

namespace {

std::intptr_t MessageBoxProcedure(Dialog* dialog, MessageKind kind, std::uintptr_t first,
                                  std::intptr_t) {
  // Both commands end the dialog with the same result, so Escape counts as OK.
  if (kind == MessageKind::Command && (LowWord(first) == kOkId || LowWord(first) == kCancelId)) {
    dialog->End(static_cast<std::intptr_t>(kOkId));
  }
  return 0;
}

// A box that fits the text (dialog units: four per average character, eight per line).
DialogDescription DescribeMessageBox(const char* text, const char* caption) {
  int lines = 1, longestLine = 0, lineLength = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      ++lines;
      lineLength = 0;
    } else {
      // Counts bytes, so a multi-byte UTF-8 character adds more than one to the length.
      longestLine = std::max(longestLine, ++lineLength);
    }
  }
  // "Hello" needs 5 * 4 + 4 = 24 units and gets the minimum of 120; the box is then 140 wide and
  // its button starts at (140 - 50) / 2 = 45.
  int textWidth = std::max(longestLine * 4 + 4, 120);
  int textHeight = lines * 8 + 4;
  DialogDescription box{caption, 8, "MS Shell Dlg", textWidth + 20, textHeight + 44, {}};
  box.controls.push_back(
      {kMessageBoxTextId, ControlKind::StaticText, text, 10, 10, textWidth, textHeight});
  box.controls.push_back(
      {kOkId, ControlKind::DefaultPushButton, "OK", (box.width - 50) / 2, textHeight + 20, 50, 14});
  return box;
}

}  // namespace

void ShowMessageBox(const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  // The description holds the caller's pointers and the dialog refers to it, so both must last
  // until the modal call returns.
  DialogDescription box = DescribeMessageBox(text, caption);
  RunModalDialog(box, MessageBoxProcedure);
}

}  // namespace platform
