#pragma once

#include "render/Math3D.h"

// The ray from the eye through window pixel (x, y) (y counted from the bottom) of a width x height
// window with this vertical field of view (degrees). The aspect is the fixed 4:3 of the picking
// code, not width / height. depthSign is +1 for OpenGL (whose camera mirrors z) and -1 for
// Direct3D. The origin is the eye position recovered from the view matrix; the direction is of
// unit length.
void ComputePickRay(int x, int y, int width, int height, float fieldOfView, const Matrix4& view,
                    float depthSign, Vector3& origin, Vector3& direction);
