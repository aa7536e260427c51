#pragma once

#include "platform/Messages.h"

// The main window's procedure: sizes reach the kernel's display settings and the renderer,
// closing ends the session, the cursor position reaches the input state (y counted from the
// bottom); everything else passes on to KernelWindowHook.
std::intptr_t GraphicsWindowProcedure(platform::Window* window, platform::MessageKind kind,
                                      std::uintptr_t first, std::intptr_t second);
