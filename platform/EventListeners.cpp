#include "platform/EventListeners.h"

#include <SDL.h>

#include <map>

#include "platform/Video.h"

namespace platform {

namespace {

std::map<int, EventListener>& Listeners() {
  // Never destroyed: windows and devices may still be released while the program exits.
  static auto* listeners = new std::map<int, EventListener>();
  return *listeners;
}

int g_NextListenerHandle = 1;

}  // namespace

int AddEventListener(EventListener listener) {
  int handle = g_NextListenerHandle++;
  Listeners()[handle] = std::move(listener);
  return handle;
}

void RemoveEventListener(int handle) {
  Listeners().erase(handle);
}

void PumpEvents() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    for (auto& entry : Listeners()) entry.second(event);
    RouteEvent(event);
  }
}

}  // namespace platform
