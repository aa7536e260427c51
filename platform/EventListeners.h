#pragma once

#include <SDL_events.h>

#include <functional>

namespace platform {

// Platform modules that need the raw SDL events (the input devices accumulate mouse motion,
// buttons and the wheel) register here; every event the pump takes is shown to every listener
// before it is routed to its window.
using EventListener = std::function<void(const SDL_Event&)>;

int AddEventListener(EventListener listener);
void RemoveEventListener(int handle);

// Takes every pending SDL event: listeners first, then the owning window (menu bar, dialog
// controls, our messages). TakeMessage calls it; so do modal loops.
void PumpEvents();

}  // namespace platform
