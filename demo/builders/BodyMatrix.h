#pragma once

class BodyShape;
class RigidBody;

// 4x4 matrices in the renderer's memory order from the physics placements: the upper 3x3 block
// is the transpose of the row-major rotation (so its columns become the axis images), the
// translation sits in elements 12 to 14.
void GetBodyMatrix(const RigidBody& body, float matrix[16]);
void GetShapeWorldMatrix(const BodyShape& shape, float matrix[16]);
void GetShapeLocalMatrix(const BodyShape& shape, float matrix[16]);
// The same from a row-major rotation and a position.
void MakePlacementMatrix(const float rotation[9], float x, float y, float z, float matrix[16]);
