#pragma once

// Window or full screen, size and colour depth: held by the kernel, stored in settings.ini and
// handed to the renderer unchanged.
struct DisplaySettings {
  bool m_Windowed = true;
  int m_Width = 640;
  int m_Height = 480;
  int m_BitDepth = 32;
};
