#pragma once

#include "render/RendererTestWindow.h"
#include "render/opengl/OpenGLGraphics.h"

// The OpenGL renderer on a test window.
class OpenGLTestWindow : public RendererTestWindow {
 protected:
  void StartRenderer() {
    m_Renderer = new OpenGLGraphics();
    Start(std::unique_ptr<GraphicsSubsystem>(m_Renderer));
  }

  OpenGLGraphics* m_Renderer = nullptr;  // owned by m_Graphics
};
