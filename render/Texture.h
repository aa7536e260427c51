#pragma once

// A texture made by ResourceFactory::LoadTexture. One whose loading failed still exists with no
// renderer texture behind it: binding it binds no texture at all.
class Texture {
 public:
  virtual ~Texture() = default;
  // On texture unit `unit` (nothing without multitexturing), leaving unit 0 selected.
  virtual void BindUnit(int unit) = 0;
  // On the current unit.
  virtual void Bind() = 0;
  virtual void UnbindUnit(int unit) = 0;
  virtual void Unbind() = 0;
};
