#pragma once

#include <cstdint>

#include "platform/Dialog.h"

// The setup dialog (dialog 101): resolution, window or full screen, colour depth, renderer and
// "Do not show again". Its state lives for the whole process.
class SetupDialog {
 public:
  static constexpr int kResourceId = 101;

  enum ControlId {
    kStart = 1,
    kExit = 2,
    k640x480 = 1033,
    k800x600 = 1034,
    k1024x768 = 1035,
    kWindowed = 1036,
    kFullScreen = 1037,
    kColorDepthGroup = 1038,
    kDoNotShowAgain = 1039,
    k16Bit = 1040,
    k32Bit = 1041,
    kGraphicsGroup = 1042,
    kOpenGL = 1043,
    kDirectX = 1044
  };

  // The dialog procedure: reads the command line and settings.ini when the dialog opens, then
  // follows the controls and copies its state into the kernel.
  static std::intptr_t Procedure(platform::Dialog* dialog, platform::MessageKind kind,
                                 std::uintptr_t first, std::intptr_t second);

  int m_ResolutionIndex = 1;  // 0 = 640 x 480, 1 = 800 x 600, 2 = 1024 x 768
  bool m_FullScreen = false;
  bool m_Bits32 = true;
  bool m_OpenGL = true;
  bool m_ShowAgain = true;  // the check box starts unchecked
  bool m_SetupOnly = false;

 private:
  void OnInit(platform::Dialog* dialog);
  void OnCommand(platform::Dialog* dialog, int id);
  void UpdateState(int id);
  void ShowStateAndCopyToKernel(platform::Dialog* dialog) const;
};

extern SetupDialog g_SetupDialog;
