/*
 * Registers a window class, then opens a centred window of that class. The constructor does the
 * registering, so Create can refer to the class by name; the handle stays null until Create, and
 * the destructor destroys the window only if there is one.
 */
#include "render/MainWindow.h"

#include "kernel/Kernel.h"
#include "platform/Resources.h"

namespace {

// Without a kernel or module the window simply has no icon and no menu.
const platform::ResourceModule* ProgramModule() {
  return g_Kernel != nullptr ? g_Kernel->m_Instance : nullptr;
}

}  // namespace

MainWindow::MainWindow(platform::WindowProc procedure)
    : m_ClassName(kClassName), m_Procedure(procedure) {
  platform::WindowClass windowClass;
  windowClass.name = m_ClassName;
  windowClass.procedure = m_Procedure;
  const platform::ResourceModule* module = ProgramModule();
  if (module != nullptr) windowClass.iconFile = module->FindIcon(kIconId);
  platform::RegisterWindowClass(windowClass);
}

MainWindow::~MainWindow() {
  if (m_Handle != nullptr) m_Handle->Destroy();
}

void MainWindow::Create(int width, int height, platform::WindowStyle style, const char* title) {
  int areaWidth = 0, areaHeight = 0;
  platform::GetWorkAreaSize(areaWidth, areaHeight);
  // An 800 x 600 window in a 1920 x 1040 work area lands at 560, 220.
  int x = (areaWidth - width) >> 1;
  int y = (areaHeight - height) >> 1;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  const platform::ResourceModule* module = ProgramModule();
  const platform::MenuDescription* menu = module != nullptr ? module->FindMenu(kMenuId) : nullptr;
  m_Handle = platform::Window::Create(m_ClassName, title, style, x, y, width, height, menu);
  if (m_Handle == nullptr) Kernel::Fatal("Error Creating Main Window\n");
  // Adds the frame's height, which depends on whether a menu was found, so the client area keeps
  // the requested height.
  m_Handle->SetPosition(x, y, width, height + platform::Window::GetFrameHeight(menu != nullptr));
}
