#pragma once

// Platform internals: the SDL video subsystem and the routing of events to our windows.

#include <SDL_events.h>

namespace platform {

// Starts SDL's video subsystem once; false when it cannot start.
bool StartVideo();
// False under SDL's offscreen and dummy drivers: nobody can see or answer a window there.
bool HasVisibleDisplay();

// A window that takes the SDL events addressed to it.
class EventTarget {
 public:
  virtual ~EventTarget() = default;
  virtual void HandleEvent(const SDL_Event& event) = 0;
};

void RegisterEventTarget(unsigned int windowId, EventTarget* target);
void UnregisterEventTarget(unsigned int windowId);
// Hands an event to the window it is addressed to. While a modal dialog runs, mouse and keyboard
// events of the other windows go nowhere.
void RouteEvent(const SDL_Event& event);

// While one exists, only the window it names takes mouse and keyboard input.
class ModalInputScope {
 public:
  explicit ModalInputScope(unsigned int windowId);
  ~ModalInputScope();
  ModalInputScope(const ModalInputScope&) = delete;
  ModalInputScope& operator=(const ModalInputScope&) = delete;

 private:
  unsigned int m_PreviousWindowId;
};

}  // namespace platform
