/*
 * Starts SDL video on demand and passes each SDL event to the target registered for its window.
 * RouteEvent looks the window up in a shared map, then holds back input while a modal window other
 * than the addressed one is set. The map stores plain pointers, so a target has to be unregistered
 * before it is destroyed.
 */
#include "platform/Video.h"

#include <SDL.h>

#include <cstring>
#include <map>

namespace platform {

namespace {

std::map<unsigned int, EventTarget*>& Targets() {
  // Never destroyed: windows may still be destroyed while the program exits.
  static auto* targets = new std::map<unsigned int, EventTarget*>();
  return *targets;
}

// 0 when no modal dialog runs.
unsigned int g_ModalWindowId = 0;

// Window events are left out, so windows behind a modal dialog still get them.
bool IsInputEvent(Uint32 type) {
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

// The window an event is addressed to, 0 for none.
unsigned int EventWindowId(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    default:
      return 0;
  }
}

}  // namespace

bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  // Ctrl+C in a terminal must end the program, not become a window event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool HasVisibleDisplay() {
  if (!StartVideo()) return false;
  // SDL has a current driver to name only once video has started.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

void RegisterEventTarget(unsigned int windowId, EventTarget* target) {
  Targets()[windowId] = target;
}

void UnregisterEventTarget(unsigned int windowId) {
  Targets().erase(windowId);
}

void RouteEvent(const SDL_Event& event) {
  unsigned int windowId = EventWindowId(event);
  auto found = Targets().find(windowId);
  if (found == Targets().end()) return;
  // With window 5 modal, a key press for window 3 is dropped but a resize of window 3 goes
  // through.
  bool inputAllowed = g_ModalWindowId == 0 || g_ModalWindowId == windowId;
  if (!inputAllowed && IsInputEvent(event.type)) return;
  found->second->HandleEvent(event);
}

// Scopes nest by remembering the previous id: opening 5 and then 7 restores 5, then 0. They must
// end in the reverse order of their creation.
ModalInputScope::ModalInputScope(unsigned int windowId) : m_PreviousWindowId(g_ModalWindowId) {
  g_ModalWindowId = windowId;
}

ModalInputScope::~ModalInputScope() {
  g_ModalWindowId = m_PreviousWindowId;
}

}  // namespace platform
