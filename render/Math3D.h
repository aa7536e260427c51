#pragma once

// The vector, matrix and plane types shared by the engine, the renderers, the scenes and the
// level code. Single-precision throughout; engine space is left-handed (x right, y up, z away).

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3() = default;
  Vector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

  Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }

  float Dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
  Vector3 Cross(const Vector3& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  float Length() const;
  // The vector divided by its length; a zero vector gives non-finite components.
  Vector3 Normalized() const;
};

// Sixteen floats in the order OpenGL calls column-major and Direct3D row-major: elements 0-2,
// 4-6 and 8-10 are the images of the x, y and z axes, 12-14 the translation.
struct Matrix4 {
  float m[16] = {};

  float& operator[](int i) { return m[i]; }
  float operator[](int i) const { return m[i]; }

  void SetIdentity();
  // Axis-angle rotation (angle in radians); the axis is normalised first.
  void SetRotation(const Vector3& axis, float angle);
  // Rotates the three axis images in place about x, then y, then z (radians); keeps the
  // translation.
  void RotateAxes(float ax, float ay, float az);
  void ScaleAxes(float sx, float sy, float sz);
};

Matrix4 MakeRotation(const Vector3& axis, float angle);

// a·x + b·y + c·z + d > 0 means the point is in front.
struct Plane {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;

  enum Side { kInFront = 0, kBehind = 1, kOnPlane = 2 };

  // The plane through three points, its normal (p1 - p0) x (p2 - p0) normalised.
  void FromPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2);
  void Normalize();
  float Distance(const Vector3& p) const { return a * p.x + b * p.y + c * p.z + d; }
  // kInFront, kBehind or kOnPlane with a tolerance of 0.001.
  int Classify(const Vector3& p) const;
  // Where the line through p0 and p1 meets the plane; a segment parallel to the plane gives
  // non-finite coordinates.
  void IntersectSegment(Vector3& out, const Vector3& p0, const Vector3& p1) const;
};

// True when a sphere lies ahead of the ray origin or contains it; the direction must be of unit
// length.
bool RayHitsSphere(const Vector3& origin, const Vector3& direction, const Vector3& centre,
                   float radius);
