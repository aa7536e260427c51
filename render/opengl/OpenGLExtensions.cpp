/*
 * Detects multitexture support and routes unit selection through shared entry points, so callers
 * can select units without checking for it.
 */
#include "render/opengl/OpenGLExtensions.h"

#include "kernel/Words.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif

MultiTextureEntryPoints g_MultiTexture;

bool ListsMultiTexture(const char* extensions) {
  if (!extensions) return false;
  SplitWords(extensions);
  for (const std::string& word : g_Words) {
    if (word == "GL_ARB_multitexture") return true;
  }
  return false;
}

void SelectTextureUnit(int unit) {
  // Units are offsets from the first unit's enum: unit 1 passes 0x84C1.
  if (g_MultiTexture.activeTexture) g_MultiTexture.activeTexture(GL_TEXTURE0_ARB + unit);
}

void SelectClientTextureUnit(int unit) {
  if (g_MultiTexture.clientActiveTexture) {
    g_MultiTexture.clientActiveTexture(GL_TEXTURE0_ARB + unit);
  }
}
