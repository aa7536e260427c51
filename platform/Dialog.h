#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace platform {

enum class ControlKind {
  DefaultPushButton,
  PushButton,
  GroupBox,
  AutoRadioButton,  // consecutive ones form a group: a click checks one and clears the others
  AutoCheckBox,
  StaticText,
  BlackFrame
};

constexpr int kNoControlId = -1;
// Commands a dialog sends for Enter (without a default button) and Escape or its close box.
constexpr int kOkId = 1;
constexpr int kCancelId = 2;

// Positions and sizes in dialog units (a quarter of the font's average character width, an
// eighth of its height).
struct ControlDescription {
  int id;
  ControlKind kind;
  const char* text;
  int x, y, width, height;
};

struct DialogDescription {
  const char* caption;
  int fontSize;
  const char* fontName;
  int width, height;
  std::vector<ControlDescription> controls;
};

class Dialog;
// Receives InitDialog when the dialog opens and Command (first = control id) for every click;
// Enter clicks the default push button and Escape (or the close box) sends kCancelId.
using DialogProc = std::intptr_t (*)(Dialog* dialog, MessageKind kind, std::uintptr_t first,
                                     std::intptr_t second);

// Shows the dialog in its own window and waits until the procedure ends it; other windows
// ignore input meanwhile. Returns the result given to Dialog::End. A dialog ended while it
// initialises is never shown.
//
// Nobody waits forever: with no display to show it on (SDL's offscreen or dummy driver) the
// dialog gets Escape at once; with PELLIX_MODAL_TIMEOUT_MS set it gets Escape after that many
// milliseconds; and while an automation is set (below) it runs that instead of waiting.
std::intptr_t RunModalDialog(const DialogDescription& description, DialogProc procedure);

class Dialog {
 public:
  Dialog(const DialogDescription& description, DialogProc procedure);

  void End(std::intptr_t result);
  bool IsEnded() const { return m_Ended; }
  std::intptr_t GetResult() const { return m_Result; }

  void CheckButton(int id, bool checked);
  // Checks checkId and clears the other buttons with identifiers firstId..lastId.
  void CheckRadioButton(int firstId, int lastId, int checkId);
  bool IsButtonChecked(int id) const;

  // As a user's click: an auto radio button is checked (its group cleared), an auto check box
  // toggled, then the procedure receives the command. Unknown identifiers do nothing.
  void Click(int id);
  // Escape: the procedure receives the cancel command.
  void Cancel();
  // Enter: clicks the default push button.
  void Accept();

  const DialogDescription& GetDescription() const { return m_Description; }
  // The text of a control (empty for an unknown one).
  std::string GetControlText(int id) const;

 private:
  friend std::intptr_t RunModalDialog(const DialogDescription&, DialogProc);

  const ControlDescription* FindControl(int id) const;
  // Calls the procedure unless the dialog has ended.
  void Deliver(MessageKind kind, std::uintptr_t first);

  const DialogDescription& m_Description;
  DialogProc m_Procedure;
  std::vector<bool> m_Checked;  // per control, in description order
  bool m_Ended = false;
  std::intptr_t m_Result = 0;
};

// Tests answer modal windows without a display: while an automation is set, every modal dialog
// (message boxes included) calls it once it has initialised instead of waiting for a user; if
// the dialog is still open afterwards it gets Escape.
using DialogAutomation = std::function<void(Dialog& dialog)>;
void SetDialogAutomation(DialogAutomation automation);

}  // namespace platform
