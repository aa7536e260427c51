/*
 * Couples an SDL window to an OpenGL context and a Dear ImGui context, and runs interface frames
 * on top of whatever the window already shows. Mouse events are queued as they arrive and fed in
 * by BeginFrame, at most one button change a frame, while EndFrame draws the result between saving
 * and restoring GL state. The two go in pairs: EndFrame relies on the contexts BeginFrame made
 * current. Creation and destruction put the caller's ImGui context back.
 */
#include "platform/Surface.h"

#include <GL/gl.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <cfloat>

#include "platform/Video.h"

namespace platform {

namespace {

// SDL reads these when it creates the window and context, so they must be set first; the sizes are
// minimums. The compatibility profile keeps the fixed-function calls used here available.
void RequestContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// ImGui's order is left, right, middle, whereas SDL numbers middle before right; -1 marks buttons
// that are ignored.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The user interface draws in window coordinates with its own matrices; whatever the engine left
// on other texture units, in the texture matrix or in texture-coordinate generation must not
// reach it.
void NeutraliseTextureState() {
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  // Counting down leaves unit 0 active, so the texture matrix pushed below belongs to unit 0.
  for (GLint unit = units - 1; unit >= 0; --unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    if (unit > 0) glDisable(GL_TEXTURE_2D);
  }
  glClientActiveTexture(GL_TEXTURE0);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
}

}  // namespace

std::unique_ptr<Surface> Surface::Create(const std::string& title, int x, int y, int width,
                                         int height, Uint32 styleFlags) {
  if (!StartVideo()) return nullptr;
  RequestContextAttributes();
  // From here an early return destroys the partly built surface, and the destructor's null checks
  // skip what was not made.
  std::unique_ptr<Surface> surface(new Surface());
  surface->m_Window = SDL_CreateWindow(title.c_str(), x, y, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | styleFlags);
  if (surface->m_Window == nullptr) return nullptr;
  surface->m_Context = SDL_GL_CreateContext(surface->m_Window);
  if (surface->m_Context == nullptr) return nullptr;
  // Frames are paced by the engine's frame limiter, not by the display.
  SDL_GL_SetSwapInterval(0);

  ImGuiContext* previousGui = ImGui::GetCurrentContext();
  surface->m_Gui = ImGui::CreateContext();
  ImGui::SetCurrentContext(surface->m_Gui);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsLight();
  ImGui_ImplOpenGL2_Init();
  ImGui::SetCurrentContext(previousGui);
  // Starts the clock here so that the first frame's time step is not measured from zero.
  surface->m_LastFrameCounter = SDL_GetPerformanceCounter();
  return surface;
}

Surface::~Surface() {
  if (m_Gui != nullptr) {
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    SDL_Window* currentWindow = SDL_GL_GetCurrentWindow();
    // The ImGui backend deletes its GL objects on shutdown, which needs this surface's context
    // current.
    MakeCurrent();
    ImGuiContext* previousGui = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_Gui);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui::DestroyContext(m_Gui);
    if (previousGui != m_Gui) ImGui::SetCurrentContext(previousGui);
    if (current != m_Context && current != nullptr) SDL_GL_MakeCurrent(currentWindow, current);
  }
  if (m_Context != nullptr) {
    if (SDL_GL_GetCurrentContext() == m_Context) SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(m_Context);
  }
  if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
}

bool Surface::MakeCurrent() {
  return SDL_GL_MakeCurrent(m_Window, m_Context) == 0;
}

void Surface::ShowAndFocus() {
  SDL_ShowWindow(m_Window);
  SDL_RaiseWindow(m_Window);
  SDL_SetWindowInputFocus(m_Window);
}

void Surface::TakeMouseEvent(const SDL_Event& event) {
  m_MouseEvents.push_back(event);
}

void Surface::ApplyNextMouseEvent() {
  // Moves are merged up to the next mapped button change. With a move, a press and a release
  // queued, one frame takes the move and the press, the next frame the release.
  while (!m_MouseEvents.empty()) {
    SDL_Event event = m_MouseEvents.front();
    m_MouseEvents.pop_front();
    if (event.type == SDL_MOUSEMOTION) {
      m_MouseInside = true;
      m_MouseX = event.motion.x;
      m_MouseY = event.motion.y;
    } else if (event.type == SDL_WINDOWEVENT) {
      // Any window event queued here counts as the pointer having left.
      m_MouseInside = false;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
      int index = ButtonIndex(event.button.button);
      if (index < 0) continue;
      m_MouseInside = true;
      m_MouseX = event.button.x;
      m_MouseY = event.button.y;
      m_Buttons[index] = event.type == SDL_MOUSEBUTTONDOWN;
      return;  // one button change per frame
    }
  }
}

void Surface::BeginFrame() {
  MakeCurrent();
  ImGui::SetCurrentContext(m_Gui);
  ImGuiIO& io = ImGui::GetIO();
  int width = 0, height = 0;
  SDL_GetWindowSize(m_Window, &width, &height);
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  Uint64 now = SDL_GetPerformanceCounter();
  float elapsed = static_cast<float>(now - m_LastFrameCounter) /
                  static_cast<float>(SDL_GetPerformanceFrequency());
  // ImGui needs a positive time step, so two frames on the same counter value still get 0.0001
  // seconds.
  io.DeltaTime = elapsed > 0.0001f ? elapsed : 0.0001f;
  m_LastFrameCounter = now;
  ApplyNextMouseEvent();
  // -FLT_MAX is ImGui's mark for having no mouse position.
  io.MousePos = m_MouseInside ? ImVec2(static_cast<float>(m_MouseX), static_cast<float>(m_MouseY))
                              : ImVec2(-FLT_MAX, -FLT_MAX);
  for (int i = 0; i < 3; ++i) io.MouseDown[i] = m_Buttons[i];
  ImGui_ImplOpenGL2_NewFrame();
  ImGui::NewFrame();
}

void Surface::EndFrame() {
  ImGui::Render();
  GLint activeTexture = GL_TEXTURE0;
  GLint matrixMode = GL_MODELVIEW;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  NeutraliseTextureState();
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  // Attribute pushes do not save matrix stacks, hence this explicit pop. It comes before
  // glPopAttrib, which may make another texture unit active and so turn the pop on the wrong
  // stack.
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  glActiveTexture(static_cast<GLenum>(activeTexture));
  glMatrixMode(static_cast<GLenum>(matrixMode));
}

}  // namespace platform
