#pragma once

#include <array>
#include <string>

// What a video file holds, decoded back with FFmpeg's libraries: the tests' check of a
// recording.
struct VideoFileSummary {
  bool readable = false;
  int frames = 0;
  int width = 0;
  int height = 0;
  double framesPerSecond = 0;
  // The colours at the middle of the top and of the bottom quarter of the last frame.
  std::array<int, 3> top{};
  std::array<int, 3> bottom{};
};

VideoFileSummary ProbeVideoFile(const std::string& path);
