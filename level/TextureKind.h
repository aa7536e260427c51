#pragma once

#include <string>

// How a level texture is drawn, decided by the prefix of the last component of its name.
enum TextureKind {
  kTextureNone = 0,     // "none": never drawn by the static level
  kTextureNormal = 1,   // opaque
  kTextureBlended = 2,  // "bl_": glass and the like, blended
  kTextureAlpha = 3     // "al_": holes by alpha
};

TextureKind TextureKindOf(const std::string& textureName);
