/*
 * Tries the exact mode asked for and, when the window refuses it, lets FallBack pick a substitute
 * and word an explanation. That text goes to the log first, then grows by a line about the setup
 * dialog before it is shown on screen. The settings returned describe what the window really uses,
 * so callers must go on with them and not with the ones they asked for.
 */
#include "render/DisplayModeChange.h"

#include <cstdio>
#include <string>

#include "kernel/FormattedText.h"
#include "kernel/Kernel.h"
#include "platform/Window.h"

namespace {

constexpr std::uint64_t kNoticeDurationMs = 15000;

// The nearest larger mode, else a framed window of the asked size; the text says which.
DisplaySettings FallBack(platform::Window& window, const DisplaySettings& asked,
                         std::string& note) {
  // Starting from a copy keeps every field that the chosen branch does not overwrite, such as the
  // bit depth.
  DisplaySettings used = asked;
  int width = 0, height = 0;
  if (window.EnterNearestFullScreen(asked.m_Width, asked.m_Height, asked.m_BitDepth, width,
                                    height)) {
    window.SetPosition(0, 0, width, height);
    used.m_Width = width;
    used.m_Height = height;
    note = FormattedText("Display mode %d x %d is not available: full screen at %d x %d instead",
                         asked.m_Width, asked.m_Height, width, height);
  } else {
    window.SetStyle(platform::WindowStyle::Overlapped);
    used.m_Windowed = true;
    note = FormattedText("Display mode %d x %d is not available: running in a window of that size",
                         asked.m_Width, asked.m_Height);
  }
  return used;
}

}  // namespace

DisplaySettings ChangeToFullScreen(platform::Window& window, DisplaySettings asked) {
  if (window.EnterFullScreen(asked.m_Width, asked.m_Height, asked.m_BitDepth)) {
    window.SetPosition(0, 0, asked.m_Width, asked.m_Height);
    return asked;
  }
  std::string note;
  DisplaySettings used = FallBack(window, asked, note);
  Kernel::LogLine("%s", note.c_str());
  // std::remove gives 0 only when the file was deleted. With no stored settings, or a file that
  // cannot be deleted, the note names the setup command instead.
  if (std::remove("settings.ini") == 0) {
    Kernel::LogLine("settings.ini removed: the setup dialog comes back at the next start");
    note += "\nThe setup dialog comes back at the next start.";
  } else {
    note += "\nRun \"pellix-demos setup\" to choose another mode.";
  }
  window.ShowNotice(note, kNoticeDurationMs);
  // Only the windowed flag is copied to the kernel here, and only if a kernel exists.
  if (g_Kernel != nullptr) g_Kernel->m_Display.m_Windowed = used.m_Windowed;
  return used;
}
