/*
 * Converts physics placements to renderer matrices. The three getters only fetch a position and a
 * rotation, in world or local space, and leave the element order to MakePlacementMatrix.
 */
#include "demo/builders/BodyMatrix.h"

#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/RigidBody.h"

void MakePlacementMatrix(const float rotation[9], float x, float y, float z, float matrix[16]) {
  for (int i = 0; i < 3; ++i) {
    // Swapping the indices transposes the block: rotation[1], row 0 and column 1, goes to
    // matrix[4].
    for (int j = 0; j < 3; ++j) matrix[4 * i + j] = rotation[3 * j + i];
    matrix[4 * i + 3] = 0.0f;
  }
  matrix[12] = x;
  matrix[13] = y;
  matrix[14] = z;
  matrix[15] = 1.0f;
}

void GetBodyMatrix(const RigidBody& body, float matrix[16]) {
  float x, y, z;
  body.GetPosition(x, y, z);
  MakePlacementMatrix(body.GetRotation(), x, y, z, matrix);
}

void GetShapeWorldMatrix(const BodyShape& shape, float matrix[16]) {
  float x, y, z;
  shape.GetWorldPosition(x, y, z);
  MakePlacementMatrix(shape.GetWorldRotation(), x, y, z, matrix);
}

void GetShapeLocalMatrix(const BodyShape& shape, float matrix[16]) {
  float x, y, z;
  shape.GetLocalPosition(x, y, z);
  MakePlacementMatrix(shape.GetLocalRotation(), x, y, z, matrix);
}
