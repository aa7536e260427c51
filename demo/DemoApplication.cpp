// Start-up and shutdown of the subsystems the demo runs on, in their fixed order.

#include "demo/DemoApplication.h"

#include <memory>

#include "demo/AutomationOptions.h"
#include "demo/MenuCommands.h"
#include "input/InputState.h"
#include "input/InputSubsystem.h"
#include "kernel/ApplicationWindowProcedure.h"
#include "kernel/Kernel.h"
#include "render/direct3d/DirectXGraphics.h"
#include "render/opengl/OpenGLGraphics.h"

namespace {

std::unique_ptr<InputState> g_MouseState;
std::unique_ptr<GraphicsSubsystem> g_Renderer;
std::unique_ptr<InputSubsystem> g_Input;

}  // namespace

// The window procedure and the mouse state are in place before the main window is created, and
// sound and input start only once the window exists.
void Kernel::StartSubsystems() {
  g_ApplicationWindowProcedure = WindowProcedure;
  g_MouseState = std::make_unique<InputState>();
  // The default of -1 leaves the earlier choice alone; after that, 1 selects Direct3D and any
  // other value OpenGL.
  if (g_Automation.renderer >= 0) m_UseDirectX = g_Automation.renderer;
  if (m_UseDirectX == 1) {
    g_Renderer = std::make_unique<DirectXGraphics>();
  } else {
    g_Renderer = std::make_unique<OpenGLGraphics>();
  }
  g_Renderer->CreateMainWindow(m_Display);
  g_Renderer->SetDisplayMode(m_Display);
  StartSoundSubsystem();
  g_Input = std::make_unique<InputSubsystem>();
}

// Takes the subsystems down in the reverse of their start order, so input and sound end while the
// renderer still exists.
void Kernel::StopSubsystems() {
  g_Input.reset();
  StopSoundSubsystem();
  g_Renderer.reset();
  g_MouseState.reset();
}
