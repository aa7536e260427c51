/*
 * Builds a box as 24 vertices and 36 indices from a constant table of six faces. Each face has its
 * own four vertices, since corners shared between faces would need different normals and texture
 * coordinates. The table holds only signs and tile selectors, and BuildTexturedBox turns them into
 * positions and coordinates for the requested size.
 */
#include "demo/toolkit/SceneToolkit.h"
#include "render/IndexedVertexArray.h"

namespace {

// Which tile count a texture coordinate takes: none (0) or the count along x, y or z.
enum Tile { kNone, kTileX, kTileY, kTileZ };

struct BoxCorner {
  float sx, sy, sz;  // signs of the half sizes
  Tile u, v;
};

struct BoxFace {
  float nx, ny, nz;
  BoxCorner corners[4];
};

// Faces in their order, each wound clockwise seen from outside.
constexpr BoxFace kFaces[6] = {
    {0,
     0,
     1,
     {{-1, -1, 1, kNone, kNone},
      {1, -1, 1, kTileX, kNone},
      {1, 1, 1, kTileX, kTileY},
      {-1, 1, 1, kNone, kTileY}}},
    {0,
     0,
     -1,
     {{1, 1, -1, kTileX, kTileY},
      {1, -1, -1, kTileX, kNone},
      {-1, -1, -1, kNone, kNone},
      {-1, 1, -1, kNone, kTileY}}},
    {0,
     1,
     0,
     {{1, 1, 1, kTileX, kTileZ},
      {1, 1, -1, kTileX, kNone},
      {-1, 1, -1, kNone, kNone},
      {-1, 1, 1, kNone, kTileZ}}},
    {0,
     -1,
     0,
     {{-1, -1, 1, kNone, kTileZ},
      {-1, -1, -1, kNone, kNone},
      {1, -1, -1, kTileX, kNone},
      {1, -1, 1, kTileX, kTileZ}}},
    {-1,
     0,
     0,
     {{-1, -1, 1, kTileZ, kNone},
      {-1, 1, 1, kTileZ, kTileY},
      {-1, 1, -1, kNone, kTileY},
      {-1, -1, -1, kNone, kNone}}},
    {1,
     0,
     0,
     {{1, -1, -1, kNone, kNone},
      {1, 1, -1, kNone, kTileY},
      {1, 1, 1, kTileZ, kTileY},
      {1, -1, 1, kTileZ, kNone}}},
};

// Two triangles that share the diagonal from corner 0 to corner 2 and wind the same way. The
// second face, starting at vertex 4, gets 4, 5, 6, 7, 4, 6.
constexpr int kFaceIndexPattern[6] = {0, 1, 2, 3, 0, 2};

}  // namespace

void BuildTexturedBox(IndexedVertexArray& mesh, float sizeX, float sizeY, float sizeZ, float tileX,
                      float tileY, float tileZ) {
  const float half[3] = {sizeX * 0.5f, sizeY * 0.5f, sizeZ * 0.5f};
  // Indexed by Tile, so the order must match that enum. With tileX = 3, u on the +z face runs from
  // 0 at the left corners to 3 at the right ones.
  const float tiles[4] = {0.0f, tileX, tileY, tileZ};
  mesh.m_Format = kVertexPosition | kVertexNormal | kVertexTexture0;
  mesh.m_Primitive = kTriangleList;
  int first = 0;
  for (const BoxFace& face : kFaces) {
    for (const BoxCorner& corner : face.corners) {
      const float vertex[8] = {
          corner.sx * half[0], corner.sy * half[1], corner.sz * half[2], face.nx, face.ny, face.nz,
          tiles[corner.u],     tiles[corner.v]};
      mesh.AddVertex(vertex);
    }
    for (int offset : kFaceIndexPattern) mesh.AddIndex(first + offset);
    first += 4;
  }
  mesh.Build();
}
