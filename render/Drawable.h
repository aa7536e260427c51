#pragma once

// Anything the scenes draw as one mesh.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Draw() = 0;
};
