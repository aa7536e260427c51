#pragma once

#include "platform/device/DeviceTypes.h"

// Matrix helpers in the device's conventions (row vectors, left-handed, depth 0..1).
namespace platform {

DeviceMatrix IdentityMatrix();
// a · b: a acts first on a row vector.
DeviceMatrix Multiply(const DeviceMatrix& a, const DeviceMatrix& b);
DeviceMatrix TranslationMatrix(float x, float y, float z);
DeviceMatrix ScalingMatrix(float x, float y, float z);
// Rotation by `radians` about the axis (normalised first); a positive angle about z turns x
// towards y.
DeviceMatrix AxisRotationMatrix(const DeviceVector& axis, float radians);

// The view from `eye` towards `at`: the eye goes to the origin, the viewing direction to +z and
// `up` into the y-z plane.
DeviceMatrix LookAtLeftHanded(const DeviceVector& eye, const DeviceVector& at,
                              const DeviceVector& up);
// Perspective with a vertical field of view (radians); view depth `nearPlane` maps to 0 and
// `farPlane` to 1.
DeviceMatrix PerspectiveFovLeftHanded(float fieldOfView, float aspect, float nearPlane,
                                      float farPlane);
// Orthographic box: x from left to right and y from bottom to top map to -1..1, z from near to
// far to 0..1.
DeviceMatrix OrthoOffCenterLeftHanded(float left, float right, float bottom, float top,
                                      float nearPlane, float farPlane);

}  // namespace platform
