// Start-up and shutdown of the subsystems the demo runs on, in their fixed order.

#include "demo/DemoApplication.h"

#include <memory>

#include "demo/MenuCommands.h"
#include "input/InputState.h"
#include "input/InputSubsystem.h"
#include "kernel/ApplicationWindowProcedure.h"
#include "kernel/Kernel.h"
#include "platform/Menu.h"
#include "platform/Window.h"
#include "render/MainWindow.h"
#include "render/direct3d/DirectXGraphics.h"
#include "render/opengl/OpenGLGraphics.h"
#include "sound/SoundSubsystem.h"

namespace {

std::unique_ptr<InputState> g_MouseState;
std::unique_ptr<GraphicsSubsystem> g_Renderer;
std::unique_ptr<SoundSubsystem> g_Sound;
std::unique_ptr<InputSubsystem> g_Input;

}  // namespace

void Kernel::StartSubsystems() {
  g_ApplicationWindowProcedure = WindowProcedure;
  g_MouseState = std::make_unique<InputState>();
  if (m_UseDirectX == 1) {
    g_Renderer = std::make_unique<DirectXGraphics>();
  } else {
    g_Renderer = std::make_unique<OpenGLGraphics>();
  }
  g_Renderer->CreateMainWindow(m_Display);
  g_Renderer->SetDisplayMode(m_Display);
  g_Sound = std::make_unique<SoundSubsystem>();
  g_Input = std::make_unique<InputSubsystem>();
}

void Kernel::StopSubsystems() {
  g_Input.reset();
  g_Sound.reset();
  g_Renderer.reset();
  g_MouseState.reset();
}

void RestartSoundSubsystem() {
  g_Sound.reset();
  g_Sound = std::make_unique<SoundSubsystem>();
}

void SetMenuCheck(int command, bool checked) {
  if (!g_Graphics || !g_Graphics->m_Window || !g_Graphics->m_Window->m_Handle) return;
  platform::Menu* menu = g_Graphics->m_Window->m_Handle->GetMenu();
  if (menu) menu->CheckItem(command, checked);
}
