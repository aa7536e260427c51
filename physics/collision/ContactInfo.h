#pragma once

class BodyShape;

constexpr int kMaxContactPoints = 10;

// What a contact test reports about two touching shapes. The normal points from shapeB towards
// shapeA (the direction in which shapeA is pushed); a negative distance means the shapes overlap
// at that point. Positions and directions are in world coordinates.
struct ContactInfo {
  BodyShape* shapeA;
  BodyShape* shapeB;
  int pointCount;  // valid entries of points, normals, distances and noFriction
  float points[kMaxContactPoints][3];
  float normals[kMaxContactPoints][3];  // read only when perPointNormals is set
  float distances[kMaxContactPoints];
  unsigned char noFriction[kMaxContactPoints];  // nonzero: no friction for this point
  float normal[3];
  float tangent1[3];
  float tangent2[3];
  unsigned char tangentsGiven;    // nonzero when the test filled tangent1 and tangent2
  unsigned char perPointNormals;  // cleared by the pair search before every test
};
