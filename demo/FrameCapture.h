#pragma once

#include <string>
#include <vector>

// Keeps a copy of the finished frame (the client area, read back through the renderer before the
// buffer swap) so that the last one can be saved as a PNG image when the session ends.
class FrameCapture {
 public:
  // Reads the drawn frame; nothing when the renderer cannot read it back.
  void Capture();
  // False when no frame was captured or the file cannot be written.
  bool SavePng(const std::string& fileName) const;

 private:
  int m_Width = 0;
  int m_Height = 0;
  std::vector<unsigned char> m_Pixels;  // RGB rows, bottom row first
};
