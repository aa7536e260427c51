#pragma once

#include <string>
#include <vector>

namespace platform {

// A small read-only panel a window draws over its frame, in the top right corner of the client
// area: a title, lines of text and a graph of recent values. The program fills it; the window
// only draws it.
struct InfoPanel {
  bool visible = false;
  // Pixels between the client area's top edge and the panel (room for what the program draws
  // there itself).
  float top = 0.0f;
  // The narrowest the panel gets; it widens to fit its longest line and widestLine.
  float width = 240.0f;
  // A line as long as the longest the panel will show (empty for none), so that the panel does
  // not change its width as its figures grow.
  std::string widestLine;
  std::string title;
  std::vector<std::string> lines;
  std::string graphLabel;
  std::vector<float> graph;  // oldest first
  float graphMax = 1.0f;     // the value at the graph's top edge
};

}  // namespace platform
