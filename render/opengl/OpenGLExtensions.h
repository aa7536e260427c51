#pragma once

#include <GL/gl.h>

// The multitexture entry points, looked up when the driver lists "GL_ARB_multitexture". They are
// process-wide because the renderer, its textures and its vertex buffers all select units.
using SelectTextureUnitFunction = void (*)(GLenum unit);

struct MultiTextureEntryPoints {
  SelectTextureUnitFunction activeTexture = nullptr;        // "glActiveTextureARB"
  SelectTextureUnitFunction clientActiveTexture = nullptr;  // "glClientActiveTextureARB"
};

extern MultiTextureEntryPoints g_MultiTexture;

// True when the whole word "GL_ARB_multitexture" is in the extension text (case-sensitive).
bool ListsMultiTexture(const char* extensions);

// Selects texture unit `unit` for state and binding (no-op without the entry point).
void SelectTextureUnit(int unit);
// Selects texture unit `unit` for texture-coordinate arrays (no-op without the entry point).
void SelectClientTextureUnit(int unit);
