/*
 * Runs modal dialogs from a plain description of their controls. RunModalDialog first sends
 * InitDialog to the caller's procedure, then lets an automation hook, a real window or a final
 * Cancel answer. In the window, ImGui redraws the controls each frame, and mouse clicks and keys
 * all end up in Dialog::Click, Accept or Cancel, which pass a Command to the procedure. Only a
 * call to Dialog::End finishes the dialog, so the loops here keep checking IsEnded after anything
 * that may reach the procedure.
 */
#include "platform/Dialog.h"

#include <imgui.h>

#include <cstdio>
#include <cstdlib>

#include "platform/DialogUnits.h"
#include "platform/EventListeners.h"
#include "platform/Surface.h"
#include "platform/Video.h"
#include "platform/Window.h"

namespace platform {

namespace {

constexpr Uint32 kFramePeriodMs = 15;

// While set, it answers dialogs in place of a window, whether or not there is a display.
DialogAutomation g_Automation;

// The kinds that Click reacts to; a label or frame with the same id is passed over.
bool IsButtonKind(ControlKind kind) {
  return kind == ControlKind::DefaultPushButton || kind == ControlKind::PushButton ||
         kind == ControlKind::AutoRadioButton || kind == ControlKind::AutoCheckBox;
}

// Milliseconds after which an unanswered modal window answers Escape itself; 0 for never.
Uint32 ModalTimeoutMs() {
  const char* text = std::getenv("PELLIX_MODAL_TIMEOUT_MS");
  if (text == nullptr) return 0;
  // Text without a leading number yields 0 from strtol, and so means never, as negative values do.
  long value = std::strtol(text, nullptr, 10);
  return value > 0 ? static_cast<Uint32>(value) : 0;
}

ImVec2 ToPixels(int x, int y) {
  return ImVec2(DialogUnitsToPixelsX(static_cast<float>(x)),
                DialogUnitsToPixelsY(static_cast<float>(y)));
}

void DrawGroupBox(const ControlDescription& control, const ImVec2& origin) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 position = ToPixels(control.x, control.y);
  const ImVec2 size = ToPixels(control.width, control.height);
  ImVec2 topLeft(origin.x + position.x, origin.y + position.y);
  ImVec2 bottomRight(topLeft.x + size.x, topLeft.y + size.y);
  // The top edge runs through the middle of the caption's line, half a font height below the
  // control's top.
  float lineY = topLeft.y + ImGui::GetFontSize() * 0.5f;
  draw->AddRect(ImVec2(topLeft.x, lineY), bottomRight, ImGui::GetColorU32(ImGuiCol_Border));
  ImVec2 textPosition(topLeft.x + 6.0f, topLeft.y);
  ImVec2 textSize = ImGui::CalcTextSize(control.text);
  // Blanks the border behind the caption, with 2 pixels to spare on either side, so it must come
  // after the frame and before the text.
  draw->AddRectFilled(ImVec2(textPosition.x - 2.0f, textPosition.y),
                      ImVec2(textPosition.x + textSize.x + 2.0f, textPosition.y + textSize.y),
                      ImGui::GetColorU32(ImGuiCol_WindowBg));
  draw->AddText(textPosition, ImGui::GetColorU32(ImGuiCol_Text), control.text);
}

void DrawControl(Dialog& dialog, const ControlDescription& control, const ImVec2& origin) {
  ImVec2 position = ToPixels(control.x, control.y);
  ImVec2 size = ToPixels(control.width, control.height);
  ImGui::SetCursorPos(position);
  switch (control.kind) {
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton: {
      bool isDefault = control.kind == ControlKind::DefaultPushButton;
      if (isDefault) ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
      if (ImGui::Button(control.text, size)) dialog.Click(control.id);
      if (isDefault) ImGui::PopStyleVar();
      break;
    }
    case ControlKind::AutoRadioButton:
      if (ImGui::RadioButton(control.text, dialog.IsButtonChecked(control.id))) {
        dialog.Click(control.id);
      }
      break;
    case ControlKind::AutoCheckBox: {
      // ImGui flips only this local copy; Click flips the stored state, so writing the copy back
      // as well would undo nothing but duplicate the change.
      bool checked = dialog.IsButtonChecked(control.id);
      if (ImGui::Checkbox(control.text, &checked)) dialog.Click(control.id);
      break;
    }
    case ControlKind::GroupBox:
      DrawGroupBox(control, origin);
      break;
    case ControlKind::StaticText:
      ImGui::PushTextWrapPos(position.x + size.x);
      ImGui::TextUnformatted(control.text);
      ImGui::PopTextWrapPos();
      break;
    case ControlKind::BlackFrame: {
      ImVec2 topLeft(origin.x + position.x, origin.y + position.y);
      ImGui::GetWindowDrawList()->AddRect(topLeft, ImVec2(topLeft.x + size.x, topLeft.y + size.y),
                                          IM_COL32(0, 0, 0, 255));
      break;
    }
  }
}

void DrawDialog(Dialog& dialog) {
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3.0f, 1.0f));
  ImGui::Begin("##dialog", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImVec2 origin = ImGui::GetWindowPos();
  const std::vector<ControlDescription>& controls = dialog.GetDescription().controls;
  // A click may end the dialog in mid-frame, and the remaining controls are then skipped. The End
  // and PopStyleVar calls below still run, as ImGui needs its pushes and pops balanced.
  for (size_t i = 0; i < controls.size() && !dialog.IsEnded(); ++i) {
    // The index keeps controls with equal text apart, since ImGui derives a widget's identity from
    // its label.
    ImGui::PushID(static_cast<int>(i));
    DrawControl(dialog, controls[i], origin);
    ImGui::PopID();
  }
  ImGui::End();
  ImGui::PopStyleVar(3);
}

// The dialog's window: keys answer it, the mouse reaches its controls.
class DialogWindow : public EventTarget {
 public:
  DialogWindow(Dialog& dialog, Surface& surface) : m_Dialog(dialog), m_Surface(surface) {}

  void HandleEvent(const SDL_Event& event) override {
    switch (event.type) {
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
          m_Dialog.Accept();
        } else if (event.key.keysym.sym == SDLK_ESCAPE) {
          m_Dialog.Cancel();
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_Dialog.Cancel();
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) m_Surface.TakeMouseEvent(event);
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        m_Surface.TakeMouseEvent(event);
        break;
      default:
        break;
    }
  }

 private:
  Dialog& m_Dialog;
  Surface& m_Surface;
};

void RunDialogWindow(Dialog& dialog) {
  const DialogDescription& description = dialog.GetDescription();
  ImVec2 size = ToPixels(description.width, description.height);
  int width = static_cast<int>(size.x);
  int height = static_cast<int>(size.y);
  int areaWidth = 0, areaHeight = 0;
  GetWorkAreaSize(areaWidth, areaHeight);
  // Centres the window: 400 pixels in an area 1920 wide start at 760. A window larger than the
  // area starts at 0, so its top left corner stays in view.
  int x = areaWidth > width ? (areaWidth - width) / 2 : 0;
  int y = areaHeight > height ? (areaHeight - height) / 2 : 0;

  // Declared before the surface, so it is destroyed after it.
  GLContextKeeper keepCurrentContext;
  std::unique_ptr<Surface> surface = Surface::Create(description.caption, x, y, width, height, 0);
  if (!surface) {
    std::fprintf(stderr, "%s: no window for the dialog: %s\n", description.caption, SDL_GetError());
    dialog.Cancel();
    return;
  }
  DialogWindow events(dialog, *surface);
  RegisterEventTarget(surface->GetId(), &events);
  ModalInputScope modal(surface->GetId());
  surface->ShowAndFocus();

  Uint32 timeout = ModalTimeoutMs();
  Uint32 start = SDL_GetTicks();
  while (!dialog.IsEnded()) {
    // With a null event SDL leaves what arrived in the queue for PumpEvents. The time limit keeps
    // frames and the timeout check going when there is no input.
    SDL_WaitEventTimeout(nullptr, kFramePeriodMs);
    PumpEvents();
    if (dialog.IsEnded()) break;
    // Unsigned subtraction gives the right elapsed time even if the tick count wraps in between.
    if (timeout != 0 && SDL_GetTicks() - start >= timeout) {
      dialog.Cancel();
      break;
    }
    surface->BeginFrame();
    DrawDialog(dialog);
    surface->EndFrame();
    SDL_GL_SwapWindow(surface->GetSdlWindow());
  }
  // The target is a local object, so it must be unregistered before this function returns.
  UnregisterEventTarget(surface->GetId());
}

}  // namespace

// m_Checked runs parallel to the controls: entry i is the state of control i.
Dialog::Dialog(const DialogDescription& description, DialogProc procedure)
    : m_Description(description),
      m_Procedure(procedure),
      m_Checked(description.controls.size(), false) {}

// Only records the answer; the modal loop notices it at its next IsEnded check.
void Dialog::End(std::intptr_t result) {
  m_Ended = true;
  m_Result = result;
}

void Dialog::CheckButton(int id, bool checked) {
  for (size_t i = 0; i < m_Description.controls.size(); ++i) {
    if (m_Description.controls[i].id == id) m_Checked[i] = checked;
  }
}

// Works by id, not by position: with ids 10 to 12 and checkId 11, 10 and 12 are cleared and 11 is
// set. A checkId outside the range clears them all.
void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (size_t i = 0; i < m_Description.controls.size(); ++i) {
    int id = m_Description.controls[i].id;
    if (id >= firstId && id <= lastId) m_Checked[i] = id == checkId;
  }
}

bool Dialog::IsButtonChecked(int id) const {
  for (size_t i = 0; i < m_Description.controls.size(); ++i) {
    if (m_Description.controls[i].id == id) return m_Checked[i];
  }
  return false;
}

// Updates the check state before delivering the Command, so the procedure already sees the new
// state when it asks. Only the first button with this id is clicked.
void Dialog::Click(int id) {
  const std::vector<ControlDescription>& controls = m_Description.controls;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].id != id || !IsButtonKind(controls[i].kind)) continue;
    if (controls[i].kind == ControlKind::AutoRadioButton) {
      // A radio group is an unbroken run of radio buttons in the list. With radios at 1 to 3 and a
      // click on 2, first becomes 1 and last 3, and only entry 2 stays checked.
      size_t first = i, last = i;
      while (first > 0 && controls[first - 1].kind == ControlKind::AutoRadioButton) --first;
      while (last + 1 < controls.size() &&
             controls[last + 1].kind == ControlKind::AutoRadioButton) {
        ++last;
      }
      for (size_t j = first; j <= last; ++j) m_Checked[j] = j == i;
    } else if (controls[i].kind == ControlKind::AutoCheckBox) {
      m_Checked[i] = !m_Checked[i];
    }
    Deliver(MessageKind::Command, static_cast<std::uintptr_t>(id));
    return;
  }
}

// Only asks: the dialog stays open unless the procedure answers kCancelId with End.
void Dialog::Cancel() {
  Deliver(MessageKind::Command, kCancelId);
}

// Return acts as a click on the first default button, or sends kOkId if there is none.
void Dialog::Accept() {
  for (const ControlDescription& control : m_Description.controls) {
    if (control.kind == ControlKind::DefaultPushButton) {
      Click(control.id);
      return;
    }
  }
  Deliver(MessageKind::Command, kOkId);
}

std::string Dialog::GetControlText(int id) const {
  const ControlDescription* control = FindControl(id);
  return control != nullptr && control->text != nullptr ? control->text : "";
}

const ControlDescription* Dialog::FindControl(int id) const {
  for (const ControlDescription& control : m_Description.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// Nothing reaches the procedure once the dialog has ended, so late clicks or keys cannot change
// the result through it.
void Dialog::Deliver(MessageKind kind, std::uintptr_t first) {
  if (!m_Ended) m_Procedure(this, kind, first, 0);
}

std::intptr_t RunModalDialog(const DialogDescription& description, DialogProc procedure) {
  Dialog dialog(description, procedure);
  // Sent before any window exists, so the procedure can set the initial checks or end the dialog
  // without showing it.
  dialog.Deliver(MessageKind::InitDialog, 0);
  if (dialog.IsEnded()) return dialog.GetResult();
  if (g_Automation) {
    g_Automation(dialog);
  } else if (HasVisibleDisplay()) {
    RunDialogWindow(dialog);
  }
  // Whoever could not or did not answer, answers Escape.
  if (!dialog.IsEnded()) dialog.Cancel();
  return dialog.GetResult();
}

// An empty automation brings the window back.
void SetDialogAutomation(DialogAutomation automation) {
  g_Automation = std::move(automation);
}

}  // namespace platform
