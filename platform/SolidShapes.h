#pragma once

// Solid shapes drawn with OpenGL in the current context, each compiled once per size into a
// display list and replayed: a box of six quads with face normals, a GLU quadric sphere (16
// slices, 16 stacks, smooth normals) and the Newell teapot. Front faces wind counter-clockwise
// seen from outside in OpenGL's right-handed object space, with outward normals.
namespace platform {

void DrawSolidBox(float width, float height, float depth);
void DrawSolidSphere(float radius);
// The teapot of the given size: its body has radius `size`, the spout and handle reach 1.63 and
// 1.5 times that from the axis, and it stands from -0.75 to 0.83 times `size` in y.
void DrawSolidTeapot(float size);

// Forgets the cached display lists (deleting them when a context is current); call before the
// context that holds them goes away.
void ReleaseSolidShapes();

}  // namespace platform
