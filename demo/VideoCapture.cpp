/*
 * Runs the session's single video recording on one shared VideoRecording. Starting, stopping and
 * adding frames each report failure through its error text, which Notify puts on the window. Only
 * a failed frame can also end the program, and only when a video file was given in the automation
 * options.
 */
#include "demo/VideoCapture.h"

#include <cstdio>
#include <ctime>

#include "demo/AutomationOptions.h"
#include "kernel/Kernel.h"
#include "platform/Window.h"
#include "render/GraphicsSubsystem.h"
#include "render/MainWindow.h"
#include "render/VideoRecording.h"

namespace {

constexpr int kFramesPerSecond = 60;  // the frame limiter's rate
constexpr std::uint64_t kNoticeMs = 8000;

VideoRecording g_Recording;

void Notify(const std::string& text) {
  // Checks each link down to the window handle, so a failure before the window exists shows no
  // notice.
  if (g_Graphics && g_Graphics->m_Window && g_Graphics->m_Window->m_Handle) {
    g_Graphics->m_Window->m_Handle->ShowNotice(text, kNoticeMs);
  }
}

}  // namespace

bool IsRecordingVideo() {
  return g_Recording.IsRecording();
}

bool StartVideoRecording(const std::string& path) {
  if (g_Recording.Start(path, kFramesPerSecond)) return true;
  Notify(g_Recording.GetError());
  return false;
}

bool StopVideoRecording() {
  if (g_Recording.Stop()) return true;
  Notify(g_Recording.GetError());
  return false;
}

const std::string& VideoRecordingError() {
  return g_Recording.GetError();
}

void ToggleVideoRecording() {
  if (IsRecordingVideo()) {
    StopVideoRecording();
  } else {
    StartVideoRecording(g_Automation.video.empty() ? TimestampedVideoName() : g_Automation.video);
  }
}

void RecordVideoFrame() {
  if (g_Recording.AddFrame()) return;
  Notify(g_Recording.GetError());
  // Without an automation file the notice is enough and the session goes on.
  if (g_Automation.video.empty()) return;
  std::fprintf(stderr, "pellix-demos: %s\n", g_Recording.GetError().c_str());
  g_AutomationFailed = true;
  g_Running = false;
}

std::string TimestampedVideoName() {
  const std::time_t now = std::time(nullptr);
  char name[64];
  std::strftime(name, sizeof name, "pellix-%Y%m%d-%H%M%S.mp4", std::localtime(&now));
  return name;
}
