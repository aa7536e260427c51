/*
 * Starts the Direct3D renderer through the base fixture and copies transforms back from its
 * device; StartRenderer must run before Device or Transform, since both go through m_Renderer,
 * which is null until then.
 */
#pragma once

#include "platform/device/RenderDevice.h"
#include "render/RendererTestWindow.h"
#include "render/direct3d/DirectXGraphics.h"

// The Direct3D renderer on a test window.
class DirectXTestWindow : public RendererTestWindow {
 protected:
  void StartRenderer() {
    m_Renderer = new DirectXGraphics();
    Start(std::unique_ptr<GraphicsSubsystem>(m_Renderer));
  }

  platform::RenderDevice& Device() const { return *m_Renderer->m_Device; }
  Matrix4 Transform(platform::TransformKind kind) const {
    Matrix4 m;
    const platform::DeviceMatrix& d = Device().GetTransform(kind);
    std::copy(d.m, d.m + 16, m.m);
    return m;
  }

  DirectXGraphics* m_Renderer = nullptr;  // owned by m_Graphics
};
