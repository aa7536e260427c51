/*
 * Classifies a texture by turning both kinds of slash into blanks and testing the start of the
 * last word, so "walls/bl_pane" is blended.
 */
#include "level/TextureKind.h"

#include <algorithm>

#include "kernel/Words.h"

TextureKind TextureKindOf(const std::string& textureName) {
  std::string spaced = textureName;
  std::replace(spaced.begin(), spaced.end(), '/', ' ');
  std::replace(spaced.begin(), spaced.end(), '\\', ' ');
  SplitWords(spaced.c_str());
  // A name without words, such as an empty one, has no last component to test.
  if (g_Words.empty()) return kTextureNormal;
  const std::string& last = g_Words.back();
  auto startsWith = [&last](const char* prefix) { return last.rfind(prefix, 0) == 0; };
  if (startsWith("bl_")) return kTextureBlended;
  if (startsWith("al_")) return kTextureAlpha;
  if (startsWith("none")) return kTextureNone;
  return kTextureNormal;
}
