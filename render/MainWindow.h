#pragma once

#include <string>

#include "platform/Messages.h"
#include "platform/Window.h"

// The engine's one top-level window: its class, its procedure and the platform window.
class MainWindow {
 public:
  static constexpr const char* kClassName = "Halvern Main Window Class";
  static constexpr int kMenuId = 101;
  static constexpr int kIconId = 102;

  // Registers the window class with this procedure (a class registered before keeps its own).
  explicit MainWindow(platform::WindowProc procedure);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Creates the window with menu 101 of the kernel's module, centred in the work area (at the
  // top left corner when it does not fit), its client area exactly width x height.
  void Create(int width, int height, platform::WindowStyle style, const char* title);

  std::string m_ClassName;
  platform::WindowProc m_Procedure;
  platform::Window* m_Handle = nullptr;
};
