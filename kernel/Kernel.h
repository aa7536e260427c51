#pragma once

#include "kernel/DisplaySettings.h"
#include "kernel/FatalError.h"
#include "kernel/FrameRateCounter.h"
#include "kernel/FrameTimer.h"
#include "kernel/TextFile.h"
#include "kernel/Words.h"
#include "physics/dynamics/Profiler.h"

namespace platform {
class ResourceModule;
}

// The first object the program creates and the last it destroys: session log, display settings
// with the setup dialog, the main window's activation flag and the demo's profiler.
//
// The application provides Kernel::StartSubsystems, Kernel::Run and Kernel::StopSubsystems
// (demo/ does; a test that constructs a Kernel defines them to start what it needs).
class Kernel {
 public:
  // Runs the setup dialog (dialog 101 of the module) and, unless the user left, starts the
  // subsystems. A FatalError from the start-up leaves the constructor.
  explicit Kernel(const platform::ResourceModule* instance);
  Kernel(const Kernel&) = delete;
  Kernel& operator=(const Kernel&) = delete;
  // Stops the subsystems and writes the closing banner.
  virtual ~Kernel() noexcept(false);

  // The log is log.txt in the working directory, opened and closed on every call so that it is
  // complete up to the last call. Messages are cut at 1023 characters. No kernel is needed.
  static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Formats the message (at most 1023 characters) and throws FatalError with it.
  [[noreturn]] static void Fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

  bool LoadSettings();
  void SaveSettings();

  // Handles at most one message of the queue; true when the program must quit.
  bool PumpMessages();
  // Called once per frame; the frame count of the last window of just over one second.
  int GetFramesPerSecond();

  // The demo application's part (demo/).
  void StartSubsystems();
  void Run();
  void StopSubsystems();

  DisplaySettings m_Display;
  int m_UseDirectX = 0;
  const platform::ResourceModule* m_Instance = nullptr;
  bool m_Active = false;
  Profiler m_Profiler;
};

// The kernel while it exists (set first thing in construction, cleared last in destruction).
extern Kernel* g_Kernel;
// Cleared by EXIT, by a setup-only START, by closing the main window and by the demo's Exit;
// never set again.
extern bool g_Running;

// The program's entry flow: creates the kernel, runs it while g_Running is set and destroys it.
// A FatalError is appended to the log and shown in a message box captioned "Fatal Error".
// Always returns 0.
int RunKernel(const platform::ResourceModule* instance);
