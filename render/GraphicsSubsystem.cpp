/*
 * Holds the part of the renderer that does not depend on a drawing API: the process-wide pointer,
 * the life of the main window, and thin wrappers that hand the frustum and window size to free
 * functions. SetDisplayMode ends in the derived renderer's Initialize, so the window has to be
 * created first if the renderer is to get a drawing surface.
 */
#include "render/GraphicsSubsystem.h"

#include "kernel/Kernel.h"
#include "render/DisplayModeChange.h"
#include "render/GraphicsWindowProcedure.h"
#include "render/MainWindow.h"
#include "render/PickRay.h"
#include "render/VertexArray.h"
#include "render/ViewFrustum.h"

GraphicsSubsystem* g_Graphics = nullptr;

GraphicsSubsystem::GraphicsSubsystem() {
  g_Graphics = this;
}

GraphicsSubsystem::~GraphicsSubsystem() {
  // The window goes first, so g_Graphics still points here while it is being destroyed.
  DestroyMainWindow();
  g_Graphics = nullptr;
}

void GraphicsSubsystem::CreateMainWindow(const DisplaySettings& settings) {
  MakeMainWindow(settings);
  Kernel::Log("Graphics Window Created\n");
}

void GraphicsSubsystem::MakeMainWindow(const DisplaySettings& settings) {
  m_Window = std::make_unique<MainWindow>(GraphicsWindowProcedure);
  platform::WindowStyle style =
      settings.m_Windowed ? platform::WindowStyle::Overlapped : platform::WindowStyle::Popup;
  m_Window->Create(settings.m_Width, settings.m_Height, style, "Halvern 3d Engine");
}

void GraphicsSubsystem::SetDisplayMode(const DisplaySettings& settings) {
  platform::Window* window = m_Window ? m_Window->m_Handle : nullptr;
  DisplaySettings used = settings;
  if (window != nullptr) {
    // The mode changes before the position is read, so the Move message below reports where the
    // window ended up, with y increased by the menu bar's height.
    if (!settings.m_Windowed) used = ChangeToFullScreen(*window, settings);
    int x = 0, y = 0;
    window->GetPosition(x, y);
    platform::SendMessage(
        window, platform::MessageKind::Move, 0,
        platform::MakeLong(static_cast<std::uint32_t>(x),
                           static_cast<std::uint32_t>(y + window->GetMenuBarHeight())));
    // Must be set before Initialize, which may need the surface for its context.
    m_DeviceContext = window;
  }
  Initialize(used);
}

void GraphicsSubsystem::DestroyMainWindow() {
  m_Window.reset();
  // This pointer does not own the window and would dangle after the reset.
  m_DeviceContext = nullptr;
  Kernel::Log("Graphics Window Destroyed\n");
}

void GraphicsSubsystem::DrawAxes(float length) {
  VertexArray axes;
  axes.MakeAxes(length);
  axes.Build();
  axes.Draw();
}

bool GraphicsSubsystem::BoxInFrustum(float minX, float minY, float minZ, float maxX, float maxY,
                                     float maxZ) const {
  // The leading :: is needed: a plain BoxInFrustum would find this member, which takes six floats.
  return ::BoxInFrustum(m_Frustum, Vector3(minX, minY, minZ), Vector3(maxX, maxY, maxZ));
}

void GraphicsSubsystem::SetFrustum(const Matrix4& projection, const Matrix4& view) {
  ExtractFrustumPlanes(projection, view, m_Frustum);
}

void GraphicsSubsystem::ComputePickRay(int x, int y, const Matrix4& view, float depthSign,
                                       Vector3& origin, Vector3& direction) const {
  ::ComputePickRay(x, y, m_Width, m_Height, m_FieldOfView, view, depthSign, origin, direction);
}
