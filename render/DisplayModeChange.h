#pragma once

#include "kernel/DisplaySettings.h"

namespace platform {
class Window;
}

// Takes the window to full screen in the asked mode. When the display lacks that mode it takes
// the display's nearest larger mode, or else keeps a framed window of the asked size; either way
// it says so in the log and on screen and drops settings.ini, so that a stored setting the
// display cannot give brings the setup dialog back at the next start. Returns the settings in
// use. The asked settings are a copy: the window's size messages change the kernel's own.
DisplaySettings ChangeToFullScreen(platform::Window& window, DisplaySettings asked);
