#pragma once

#include "render/Math3D.h"

// The six planes of the view volume of M = projection x view (OpenGL's reading of the memory
// order), in the order right, left, bottom, top, far, near, each normalised.
void ExtractFrustumPlanes(const Matrix4& projection, const Matrix4& view, Plane planes[6]);

// False as soon as all eight corners of the box lie outside one plane (a corner on a plane counts
// as outside). Conservative: a box near a frustum corner may be reported visible.
bool BoxInFrustum(const Plane planes[6], const Vector3& boxMin, const Vector3& boxMax);
