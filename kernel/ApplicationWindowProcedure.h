#pragma once

#include "platform/Messages.h"

// The application's window procedure, the last step of the main window's chain after
// KernelWindowHook. The demo installs its own at start-up; until then messages go to the
// platform's default procedure.
extern platform::WindowProc g_ApplicationWindowProcedure;
