/*
 * Decides whether the setup dialog is needed and turns clicks into display settings. Opening it
 * either loads the stored settings straight into the kernel and ends the dialog, or shows the
 * default choices. From then on each command updates the dialog's own state, which is shown again
 * and copied to the kernel. The global kernel must therefore exist before the dialog runs.
 */
#include "kernel/SetupDialog.h"

#include <cstdio>

#include "kernel/Kernel.h"
#include "platform/CommandLine.h"

SetupDialog g_SetupDialog;

namespace {

const char* const kSettingsFile = "settings.ini";

struct Resolution {
  int width;
  int height;
};
constexpr Resolution kResolutions[3] = {{640, 480}, {800, 600}, {1024, 768}};

}  // namespace

std::intptr_t SetupDialog::Procedure(platform::Dialog* dialog, platform::MessageKind kind,
                                     std::uintptr_t first, std::intptr_t) {
  if (kind == platform::MessageKind::InitDialog) {
    g_SetupDialog.OnInit(dialog);
  } else if (kind == platform::MessageKind::Command) {
    g_SetupDialog.OnCommand(dialog, static_cast<int>(platform::LowWord(first)));
  }
  return 0;
}

void SetupDialog::OnInit(platform::Dialog* dialog) {
  SplitWords(platform::GetCommandLine().c_str());
  // Only the last word counts, and it must match exactly in lower case.
  bool setupRequested = !g_Words.empty() && g_Words.back() == "setup";
  // Stored settings are not even read when setup was requested, so the dialog then opens with its
  // defaults.
  if (!setupRequested && g_Kernel->LoadSettings()) {
    dialog->End(0);
    m_ShowAgain = false;
    return;
  }
  if (setupRequested) m_SetupOnly = true;
  dialog->CheckRadioButton(k640x480, k1024x768, k800x600);
  dialog->CheckRadioButton(kWindowed, kFullScreen, kWindowed);
  dialog->CheckRadioButton(k16Bit, k32Bit, k32Bit);
  dialog->CheckRadioButton(kOpenGL, kDirectX, kOpenGL);
}

void SetupDialog::OnCommand(platform::Dialog* dialog, int id) {
  if (id == kStart) {
    // Removing the file makes the next start show the dialog again. Saving can precede the copy
    // below because, in an open dialog, m_ShowAgain turns false only by a check box command, and
    // every command ends by copying the state.
    if (m_ShowAgain) {
      std::remove(kSettingsFile);
    } else {
      g_Kernel->SaveSettings();
    }
    // With g_Running cleared, the kernel's constructor skips the subsystems and the program ends
    // after setup.
    if (m_SetupOnly) g_Running = false;
    dialog->End(kStart);
  } else if (id == kExit) {
    g_Running = false;
    dialog->End(kExit);
  }
  // Start itself changes no choice, but the copy still matters: with no other click it replaces
  // the kernel's default 640 x 480 by the dialog's 800 x 600.
  UpdateState(id);
  ShowStateAndCopyToKernel(dialog);
}

void SetupDialog::UpdateState(int id) {
  switch (id) {
    case k640x480:
    case k800x600:
    case k1024x768:
      // The three identifiers are consecutive and in table order: 1035 - 1033 = 2 selects 1024 x
      // 768.
      m_ResolutionIndex = id - k640x480;
      break;
    case kWindowed:
      m_FullScreen = false;
      break;
    case kFullScreen:
      m_FullScreen = true;
      break;
    case kDoNotShowAgain:
      m_ShowAgain = !m_ShowAgain;
      break;
    case k16Bit:
      m_Bits32 = false;
      break;
    case k32Bit:
      m_Bits32 = true;
      break;
    case kOpenGL:
      m_OpenGL = true;
      break;
    case kDirectX:
      m_OpenGL = false;
      break;
    default:
      break;
  }
}

void SetupDialog::ShowStateAndCopyToKernel(platform::Dialog* dialog) const {
  dialog->CheckRadioButton(k640x480, k1024x768, k640x480 + m_ResolutionIndex);
  dialog->CheckRadioButton(kWindowed, kFullScreen, m_FullScreen ? kFullScreen : kWindowed);
  dialog->CheckRadioButton(k16Bit, k32Bit, m_Bits32 ? k32Bit : k16Bit);
  dialog->CheckRadioButton(kOpenGL, kDirectX, m_OpenGL ? kOpenGL : kDirectX);

  DisplaySettings& display = g_Kernel->m_Display;
  display.m_Windowed = !m_FullScreen;
  display.m_BitDepth = m_Bits32 ? 32 : 16;
  g_Kernel->m_UseDirectX = m_OpenGL ? 0 : 1;
  display.m_Width = kResolutions[m_ResolutionIndex].width;
  display.m_Height = kResolutions[m_ResolutionIndex].height;
}
