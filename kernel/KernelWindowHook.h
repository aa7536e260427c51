#pragma once

#include "platform/Messages.h"

// The kernel's step of the main window's procedure chain: follows activation into the kernel's
// m_Active (1 or 2 set it, 0 clears it, anything else, such as an activation while minimised,
// leaves it), then hands every message to the application's window procedure.
std::intptr_t KernelWindowHook(platform::Window* window, platform::MessageKind kind,
                               std::uintptr_t first, std::intptr_t second);
