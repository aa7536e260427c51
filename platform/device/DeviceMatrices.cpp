/*
 * Builds 4 x 4 transforms for row vectors, stored row by row: element (row, column) is m[4 * row +
 * column], and translation sits in m[12] to m[14]. Most builders start from IdentityMatrix and
 * overwrite the entries they need. Multiply chains the results in the order they act. Degenerate
 * input is not checked and ends in a division by zero.
 */
#include "platform/device/DeviceMatrices.h"

#include <cmath>

namespace platform {

namespace {

DeviceVector Subtract(const DeviceVector& a, const DeviceVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

DeviceVector Cross(const DeviceVector& a, const DeviceVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const DeviceVector& a, const DeviceVector& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// v must not be the zero vector: 0 / 0 would make each component NaN.
DeviceVector Normalized(const DeviceVector& v) {
  const float length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

DeviceMatrix IdentityMatrix() {
  DeviceMatrix identity;
  // Only the diagonal is written, so this relies on a new DeviceMatrix being all zero.
  identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0f;
  return identity;
}

DeviceMatrix Multiply(const DeviceMatrix& a, const DeviceMatrix& b) {
  DeviceMatrix product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      // Row of a times column of b. Scaling by 2 and then moving by 1 takes x = 3 to 7; with the
      // arguments swapped it would be 8.
      for (int k = 0; k < 4; ++k) sum += a.m[4 * row + k] * b.m[4 * k + column];
      product.m[4 * row + column] = sum;
    }
  }
  return product;
}

DeviceMatrix TranslationMatrix(float x, float y, float z) {
  DeviceMatrix translation = IdentityMatrix();
  translation.m[12] = x;
  translation.m[13] = y;
  translation.m[14] = z;
  return translation;
}

DeviceMatrix ScalingMatrix(float x, float y, float z) {
  DeviceMatrix scaling = IdentityMatrix();
  scaling.m[0] = x;
  scaling.m[5] = y;
  scaling.m[10] = z;
  return scaling;
}

DeviceMatrix AxisRotationMatrix(const DeviceVector& axis, float radians) {
  const DeviceVector n = Normalized(axis);
  const float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
  DeviceMatrix rotation = IdentityMatrix();
  // Row i is the image of axis i (Rodrigues' formula written for row vectors).
  rotation.m[0] = t * n.x * n.x + c;
  // Check with the z axis and 90 degrees: c = 0, s = 1, so row 0 becomes (0, 1, 0) and x turns
  // into y.
  rotation.m[1] = t * n.x * n.y + s * n.z;
  rotation.m[2] = t * n.x * n.z - s * n.y;
  rotation.m[4] = t * n.x * n.y - s * n.z;
  rotation.m[5] = t * n.y * n.y + c;
  rotation.m[6] = t * n.y * n.z + s * n.x;
  rotation.m[8] = t * n.x * n.z + s * n.y;
  rotation.m[9] = t * n.y * n.z - s * n.x;
  rotation.m[10] = t * n.z * n.z + c;
  return rotation;
}

DeviceMatrix LookAtLeftHanded(const DeviceVector& eye, const DeviceVector& at,
                              const DeviceVector& up) {
  const DeviceVector zAxis = Normalized(Subtract(at, eye));
  // up must not be parallel to the viewing direction, or the cross product is zero and cannot be
  // normalised.
  const DeviceVector xAxis = Normalized(Cross(up, zAxis));
  // Already of unit length, since zAxis and xAxis are perpendicular unit vectors.
  const DeviceVector yAxis = Cross(zAxis, xAxis);
  // The columns are the view axes, so a world vector's view coordinates are its dot products
  // with them.
  DeviceMatrix view = IdentityMatrix();
  const DeviceVector axes[3] = {xAxis, yAxis, zAxis};
  for (int column = 0; column < 3; ++column) {
    view.m[column] = axes[column].x;
    view.m[4 + column] = axes[column].y;
    view.m[8 + column] = axes[column].z;
    // Moves the eye to the origin. With the eye at (0, 0, -5) looking at the origin, m[14] is 5,
    // so the origin gets view depth 5.
    view.m[12 + column] = -Dot(axes[column], eye);
  }
  return view;
}

DeviceMatrix PerspectiveFovLeftHanded(float fieldOfView, float aspect, float nearPlane,
                                      float farPlane) {
  const float yScale = 1.0f / std::tan(fieldOfView * 0.5f);
  const float depthScale = farPlane / (farPlane - nearPlane);
  // Not started from the identity: m[15] must stay 0 so that w is the view depth alone.
  DeviceMatrix projection;
  projection.m[0] = yScale / aspect;
  projection.m[5] = yScale;
  projection.m[10] = depthScale;
  projection.m[11] = 1.0f;  // w = view depth
  // With planes 1 and 5 the scale is 1.25 and this is -1.25: depth 1 gives 0 / 1 = 0, depth 5
  // gives (6.25 - 1.25) / 5 = 1.
  projection.m[14] = -nearPlane * depthScale;
  return projection;
}

DeviceMatrix OrthoOffCenterLeftHanded(float left, float right, float bottom, float top,
                                      float nearPlane, float farPlane) {
  // Opposite edges must differ but may be swapped. Left 0 and right 800 give x * 0.0025 - 1;
  // bottom 600 and top 0 put y = 0 at +1 and y = 600 at -1.
  DeviceMatrix projection = IdentityMatrix();
  projection.m[0] = 2.0f / (right - left);
  projection.m[5] = 2.0f / (top - bottom);
  projection.m[10] = 1.0f / (farPlane - nearPlane);
  projection.m[12] = (left + right) / (left - right);
  projection.m[13] = (top + bottom) / (bottom - top);
  projection.m[14] = nearPlane / (nearPlane - farPlane);
  return projection;
}

}  // namespace platform
