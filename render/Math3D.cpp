/*
 * Does the vector, matrix, plane and ray arithmetic that is too long for the header. Divisors are
 * not checked, so zero lengths and parallel segments show up as non-finite results rather than
 * errors.
 */
#include "render/Math3D.h"

#include <cmath>

float Vector3::Length() const {
  return std::sqrt(x * x + y * y + z * z);
}

Vector3 Vector3::Normalized() const {
  float length = Length();
  return {x / length, y / length, z / length};
}

void Matrix4::SetIdentity() {
  // The diagonal elements 0, 5, 10 and 15 are the multiples of 5.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// Replaces the whole matrix, clearing any translation. A quarter turn about z gives k = 0, s = 1,
// t = 1, so elements 0-2 become 0, 1, 0: x turns to y.
void Matrix4::SetRotation(const Vector3& axis, float angle) {
  Vector3 n = axis.Normalized();
  float k = std::cos(angle);
  float s = std::sin(angle);
  float t = 1.0f - k;
  float x = n.x, y = n.y, z = n.z;
  m[0] = t * x * x + k;
  m[1] = t * x * y + s * z;
  m[2] = t * x * z - s * y;
  m[3] = 0.0f;
  m[4] = t * x * y - s * z;
  m[5] = t * y * y + k;
  m[6] = t * y * z + s * x;
  m[7] = 0.0f;
  m[8] = t * x * z + s * y;
  m[9] = t * y * z - s * x;
  m[10] = t * z * z + k;
  m[11] = 0.0f;
  m[12] = 0.0f;
  m[13] = 0.0f;
  m[14] = 0.0f;
  m[15] = 1.0f;
}

void Matrix4::RotateAxes(float ax, float ay, float az) {
  float cx = std::cos(ax), sx = std::sin(ax);
  float cy = std::cos(ay), sy = std::sin(ay);
  float cz = std::cos(az), sz = std::sin(az);
  for (int base = 0; base <= 8; base += 4) {
    // Each axis image is copied before it is overwritten, since every result mixes the old
    // components. Stopping at base 8 leaves the translation alone.
    float vx = m[base], vy = m[base + 1], vz = m[base + 2];
    float y1 = vy * cx - vz * sx;
    float z1 = vy * sx + vz * cx;
    float x2 = vx * cy + z1 * sy;
    float z2 = -vx * sy + z1 * cy;
    m[base] = x2 * cz - y1 * sz;
    m[base + 1] = y1 * cz + x2 * sz;
    m[base + 2] = z2;
  }
}

// Lengthens each axis image as a whole, so the scaling acts along the matrix's own axes, before
// its rotation.
void Matrix4::ScaleAxes(float sx, float sy, float sz) {
  const float scale[3] = {sx, sy, sz};
  for (int axis = 0; axis < 3; ++axis) {
    for (int i = 0; i < 3; ++i) m[axis * 4 + i] *= scale[axis];
  }
}

Matrix4 MakeRotation(const Vector3& axis, float angle) {
  Matrix4 rotation;
  rotation.SetRotation(axis, angle);
  return rotation;
}

// Choosing d this way puts p0 at distance 0. Points on one line have a zero cross product and give
// a non-finite plane.
void Plane::FromPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
  Vector3 n = (p1 - p0).Cross(p2 - p0).Normalized();
  a = n.x;
  b = n.y;
  c = n.z;
  d = -n.Dot(p0);
}

// d is scaled too, so the plane stays put and Distance gives true lengths: (0, 2, 0, -6) becomes
// (0, 1, 0, -3).
void Plane::Normalize() {
  float inverseLength = 1.0f / std::sqrt(a * a + b * b + c * c);
  a *= inverseLength;
  b *= inverseLength;
  c *= inverseLength;
  d *= inverseLength;
}

// The tolerance is a real distance only when the normal has unit length.
int Plane::Classify(const Vector3& p) const {
  float e = Distance(p);
  if (e > 0.001f) return kInFront;
  if (e < -0.001f) return kBehind;
  return kOnPlane;
}

void Plane::IntersectSegment(Vector3& out, const Vector3& p0, const Vector3& p1) const {
  Vector3 n(a, b, c);
  float e0 = n.Dot(p0);
  float e1 = n.Dot(p1);
  // For the plane y = 3 and heights 1 and 5, t is (3 - 1) / (5 - 1) = 0.5. It isn't clamped, so
  // the point may lie beyond either end.
  float t = (-d - e0) / (e1 - e0);
  out = p0 + (p1 - p0) * t;
}

bool RayHitsSphere(const Vector3& origin, const Vector3& direction, const Vector3& centre,
                   float radius) {
  // Solves t * t + b * t + c = 0 for the distance along the ray; the unit direction makes the
  // leading factor 1. A negative q means the line misses the sphere.
  Vector3 w = origin - centre;
  float b = 2.0f * direction.Dot(w);
  float q = b * b - 4.0f * (w.Dot(w) - radius * radius);
  if (q < 0.0f) return false;
  float root = std::sqrt(q);
  // The farther crossing decides, so an origin inside counts: at the centre of a radius 1 sphere,
  // b = 0 and root = 2 give t = 1.
  if ((root - b) / 2.0f >= 0.0f) return true;
  return (-b - root) / 2.0f >= 0.0f;
}
