// Faces of the level: every boundary between a solid and an empty cell (merged into rectangles),
// a vaulted patch, a statue mesh, a billboard flare and the door models, each listed in the
// leaves it borders.

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "tools/levelgen/LevelCompiler.h"
#include "tools/levelgen/LightmapBaker.h"

namespace {

// World units covered by one repeat of a texture, so a point at x = 320 gets the coordinate 2.5.
constexpr float kTextureTile = 128.0f;

using Point = std::array<float, 3>;

Point Sub(const Point& a, const Point& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// The sign of this product against a normal decides the winding of quads and statue triangles, so
// swapping the arguments would turn those faces over.
Point Cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const Point& a, const Point& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Appends each face to the level and notes its index in one list per leaf; the lists become the
// level's flat leafFaces array only at the end. Rectangles made by AddQuad also go through the
// baker, while the vault, statue, shelf and flare keep lightmap -1. The constructor arguments are
// held by reference and must outlive the builder.
class FaceBuilder {
 public:
  // The leaf lists are sized here from level.leafs, so the tree has to be built before this object
  // exists.
  FaceBuilder(CompiledLevel& level, const LevelLayout& layout, const CellGrid& grid,
              const BrushBoxes& brushes, const std::vector<int>& cellLeaf)
      : m_Level(level),
        m_Layout(layout),
        m_Grid(grid),
        m_Brushes(brushes),
        m_CellLeaf(cellLeaf),
        m_LeafLists(level.leafs.size()),
        m_Baker(layout, grid, level) {}

  // The order fixes the model ranges: world faces come first, their count is taken, and only then
  // do doors append theirs. A world face added after the count would fall outside the world model,
  // and one listed after the flattening would be in no leaf.
  void Build() {
    for (int axis = 0; axis < 3; ++axis) {
      // Plane p separates cells p - 1 and p, so only inner planes have a cell on both sides; the
      // grid's outer planes are skipped.
      for (int p = 1; p < m_Grid.Count(axis); ++p) AddBoundaryRectangles(axis, p);
    }
    // Cells filled by a clip brush count as empty in the grid, so the boundary scan finds no faces
    // for them and they are added here.
    for (const SolidBrush& brush : m_Layout.brushes) {
      if (brush.texture == kClip) AddClipFaces(brush.box);
    }
    AddVault();
    AddStatue();
    AddShelf();
    AddFlare();
    const int worldFaces = int(m_Level.faces.size());
    const int worldBrushes = int(m_Level.brushes.size());
    // The world's first face and first brush stay 0 from the zero initialisation. Its box is the
    // whole grid, including the mass around the rooms.
    BspModel world{};
    for (int a = 0; a < 3; ++a) {
      world.m_Mins[a] = m_Grid.Coord(a, 0);
      world.m_Maxs[a] = m_Grid.Coord(a, m_Grid.Count(a));
    }
    world.m_FaceCount = worldFaces;
    world.m_BrushCount = worldBrushes;
    m_Level.models.push_back(world);
    for (const DoorPanel& door : m_Layout.doors) AddDoorModel(door);
    FlattenLeafLists();
  }

 private:
  // Texture of the solid cell seen from the empty side along `normal` (axis, sign).
  int SolidTexture(int cell, int axis, int sign) const {
    // Brush numbers below the layout's count are placed brushes with a texture of their own;
    // higher ones belong to the mass, whose texture follows from the direction. The cell must be
    // solid, because cellBrush holds -1 for empty ones.
    const int brush = m_Brushes.cellBrush[cell];
    if (brush < int(m_Layout.brushes.size())) return m_Brushes.textures[brush];
    if (axis == 1) return sign > 0 ? kFloorTiles : kCeilingPlaster;
    return kStoneWall;
  }

  // Works in two passes: the first marks each cell pair on the plane that needs a face, the second
  // covers the marks with rectangles, so a large wall becomes a few faces rather than one per
  // cell.
  void AddBoundaryRectangles(int axis, int p) {
    // The cyclic choice makes u cross v point along +axis; for axis 1 (up), u is z and v is x.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const int nu = m_Grid.Count(u), nv = m_Grid.Count(v);
    std::vector<int> mask(std::size_t(nu) * nv, 0);
    auto cellAt = [&](int along, int i, int j) {
      int index[3];
      index[axis] = along;
      index[u] = i;
      index[v] = j;
      return m_Grid.Index(index[0], index[1], index[2]);
    };
    for (int j = 0; j < nv; ++j) {
      for (int i = 0; i < nu; ++i) {
        const int low = cellAt(p - 1, i, j), high = cellAt(p, i, j);
        if (m_Grid.IsEmpty(low) == m_Grid.IsEmpty(high)) continue;
        // The face looks from the solid cell into the empty one: +1 when the empty cell is on the
        // higher side.
        const int sign = m_Grid.IsEmpty(high) ? 1 : -1;
        const int texture = SolidTexture(sign > 0 ? low : high, axis, sign);
        // Packs texture and direction into one key, with 0 left for no face. Floor tiles (1)
        // facing up give 1 + 2 + 1 = 4, and ceiling plaster (2) facing down gives 5. Only equal
        // keys merge, so a rectangle never mixes textures or directions.
        mask[std::size_t(j) * nu + i] = 1 + texture * 2 + (sign > 0 ? 1 : 0);
      }
    }
    for (int j = 0; j < nv; ++j) {
      for (int i = 0; i < nu; ++i) {
        const int key = mask[std::size_t(j) * nu + i];
        if (key == 0) continue;
        // Grows the rectangle along u as far as the key repeats, then along v while the whole
        // strip of that width matches.
        int i1 = i + 1;
        while (i1 < nu && mask[std::size_t(j) * nu + i1] == key) ++i1;
        int j1 = j + 1;
        while (j1 < nv &&
               std::all_of(&mask[std::size_t(j1) * nu + i], &mask[std::size_t(j1) * nu + i1],
                           [key](int k) { return k == key; })) {
          ++j1;
        }
        // Clears the covered marks, or the scan would emit the same area again from its next cell.
        for (int jj = j; jj < j1; ++jj)
          std::fill(&mask[std::size_t(jj) * nu + i], &mask[std::size_t(jj) * nu + i1], 0);
        // Undoes the packing: key 4 gives (4 - 1) % 2 = 1, facing up, and (4 - 1) / 2 = 1, floor
        // tiles.
        const int sign = (key - 1) % 2 == 1 ? 1 : -1;
        const int texture = (key - 1) / 2;
        Point corners[4];
        const float c = m_Grid.Coord(axis, p);
        const float us[4] = {m_Grid.Coord(u, i), m_Grid.Coord(u, i1), m_Grid.Coord(u, i1),
                             m_Grid.Coord(u, i)};
        const float vs[4] = {m_Grid.Coord(v, j), m_Grid.Coord(v, j), m_Grid.Coord(v, j1),
                             m_Grid.Coord(v, j1)};
        for (int k = 0; k < 4; ++k) {
          corners[k][axis] = c;
          corners[k][u] = us[k];
          corners[k][v] = vs[k];
        }
        Point normal{0, 0, 0};
        normal[axis] = float(sign);
        const int face = AddQuad(corners, normal, texture, Point{0, 0, 0});
        // A merged rectangle can border several leaves, and many of its cells share one. The set
        // lists the face once per leaf, looking only at cells on the empty side.
        std::set<int> leaves;
        for (int jj = j; jj < j1; ++jj) {
          for (int ii = i; ii < i1; ++ii)
            leaves.insert(m_CellLeaf[cellAt(sign > 0 ? p : p - 1, ii, jj)]);
        }
        for (int leaf : leaves) m_LeafLists[leaf].push_back(face);
      }
    }
  }

  BspVertex MakeVertex(const Point& position, const Point& normal, float s, float t) const {
    BspVertex vertex{};
    for (int a = 0; a < 3; ++a) {
      vertex.m_Position[a] = position[a];
      vertex.m_Normal[a] = normal[a];
    }
    vertex.m_TexCoord[0] = s;
    vertex.m_TexCoord[1] = t;
    for (std::uint8_t& c : vertex.m_Color) c = 255;
    return vertex;
  }

  // Planar texture coordinates: the floor and ceiling by x and z, walls by their run and height.
  void PlanarCoords(const Point& p, const Point& normal, float& s, float& t) const {
    // Coordinates come from the position and not from the rectangle's corners, so the pattern runs
    // on unbroken across neighbouring rectangles. The exact comparison with 0 works because quad
    // normals lie along an axis.
    if (normal[1] != 0) {
      s = p[0] / kTextureTile;
      t = p[2] / kTextureTile;
    } else {
      s = (normal[0] != 0 ? p[2] : p[0]) / kTextureTile;
      t = p[1] / kTextureTile;
    }
  }

  // Call this before adding the face's vertices and mesh vertices, since it records the current
  // ends of both arrays as the starts. The caller still sets the counts and appends the record.
  BspFaceRecord NewFace(int type, int texture, const Point& normal) {
    BspFaceRecord face{};
    face.m_Texture = texture;
    face.m_Effect = -1;
    face.m_Type = type;
    face.m_FirstVertex = int(m_Level.vertices.size());
    face.m_FirstMeshVertex = int(m_Level.meshVertices.size());
    face.m_Lightmap = -1;
    for (int a = 0; a < 3; ++a) face.m_Normal[a] = normal[a];
    return face;
  }

  // A lit rectangle, wound clockwise as seen from the side its normal points to; `offset` is
  // where a door draws it.
  int AddQuad(Point corners[4], const Point& normal, int texture, const Point& offset) {
    // Makes the cross product of the first two edges agree with the normal. Swapping corners 1 and
    // 3 reverses the direction but keeps corner 0; with the callers' u, v order this happens for
    // negative signs. The swap also changes the caller's array.
    if (Dot(Cross(Sub(corners[1], corners[0]), Sub(corners[2], corners[0])), normal) < 0) {
      std::swap(corners[1], corners[3]);
    }
    BspFaceRecord face = NewFace(kFacePolygon, texture, normal);
    face.m_VertexCount = 4;
    face.m_MeshVertexCount = 6;
    std::vector<int> vertices;
    for (int k = 0; k < 4; ++k) {
      float s = 0, t = 0;
      PlanarCoords(corners[k], normal, s, t);
      vertices.push_back(int(m_Level.vertices.size()));
      m_Level.vertices.push_back(MakeVertex(corners[k], normal, s, t));
    }
    // Mesh vertices count from the face's own first vertex, unlike the list handed to the baker,
    // which holds indices into the level's whole vertex array.
    for (int index : {0, 1, 2, 0, 2, 3}) m_Level.meshVertices.push_back(index);
    const int faceIndex = int(m_Level.faces.size());
    m_Level.faces.push_back(face);
    // Only the corner takes the offset, as edges are differences. A door with origin (1160, 0,
    // 656) is lit at that place while its vertices stay in door coordinates.
    LitRectangle lit{};
    for (int a = 0; a < 3; ++a) {
      lit.corner[a] = corners[0][a] + offset[a];
      lit.edgeU[a] = corners[1][a] - corners[0][a];
      lit.edgeV[a] = corners[3][a] - corners[0][a];
      lit.normal[a] = normal[a];
    }
    // The pairs follow corners 0 to 3 along edgeU and edgeV, so they have to be read after the
    // possible swap above.
    m_Baker.Bake(faceIndex, lit, vertices, {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}});
    return faceIndex;
  }

  // Lists the face in the leaf of each empty cell its bounds overlap. The comparisons are strict,
  // so a flat box lying exactly on a grid plane matches no cell; callers with flat or point-like
  // shapes pass bounds with some thickness.
  void ListInLeaves(int face, const Box& bounds) {
    std::set<int> leaves;
    for (int z = 0; z < m_Grid.Count(2); ++z) {
      for (int y = 0; y < m_Grid.Count(1); ++y) {
        for (int x = 0; x < m_Grid.Count(0); ++x) {
          const int index[3] = {x, y, z};
          bool overlaps = true;
          for (int a = 0; a < 3 && overlaps; ++a) {
            overlaps = m_Grid.Coord(a, index[a]) < bounds.max[a] &&
                       m_Grid.Coord(a, index[a] + 1) > bounds.min[a];
          }
          const int cell = m_Grid.Index(x, y, z);
          if (overlaps && m_Grid.IsEmpty(cell)) leaves.insert(m_CellLeaf[cell]);
        }
      }
    }
    for (int leaf : leaves) m_LeafLists[leaf].push_back(face);
  }

  // A barrel vault of 5 x 5 control points: two quadratic arcs across, straight along.
  void AddVault() {
    const LevelLayout::Vault& w = m_Layout.vault;
    const float zm = (w.z0 + w.z1) / 2;
    // Columns 0-2 and 2-4 are the two arcs, sharing the crown. With z from 512 to 640, spring 112
    // and top 160, the middle of the first arc lies at z = 528, y = 148.
    const float across[5][2] = {
        {w.z0, w.ySpring}, {w.z0, w.yTop}, {zm, w.yTop}, {w.z1, w.yTop}, {w.z1, w.ySpring}};
    BspFaceRecord face = NewFace(kFacePatch, kStoneWall, Point{0, -1, 0});
    for (int row = 0; row < 5; ++row) {
      // Rows run from x1 back to x0 so that the tessellated triangles face down into the corridor.
      const float x = w.x1 + (w.x0 - w.x1) * row / 4.0f;
      for (int column = 0; column < 5; ++column) {
        const Point p{x, across[column][1], across[column][0]};
        // Normals turn from sideways at the walls to straight down at the crown: (0, 0, 1), (0,
        // -1, 1), (0, -1, 0), (0, -1, -1), (0, 0, -1).
        const Point normal{0, p[1] > w.ySpring + 1 ? -1.0f : 0.0f,
                           column < 2 ? 1.0f : (column > 2 ? -1.0f : 0.0f)};
        m_Level.vertices.push_back(MakeVertex(p, normal, column / 2.0f, x / kTextureTile));
      }
    }
    face.m_VertexCount = 25;
    face.m_PatchSize[0] = 5;
    face.m_PatchSize[1] = 5;
    m_Level.faces.push_back(face);
    ListInLeaves(int(m_Level.faces.size()) - 1, Box{{w.x0, w.ySpring, w.z0}, {w.x1, w.yTop, w.z1}});
  }

  // An octagonal column with a pointed top as one mesh face without a lightmap.
  void AddStatue() {
    const LevelLayout::Statue& s = m_Layout.statue;
    constexpr int kSides = 8;
    BspFaceRecord face = NewFace(kFaceMesh, kStatueMarble, Point{0, 1, 0});
    // Points 0-7 are the base ring, 8-15 the upper ring and 16 the tip; the triangles below rely
    // on this order. The apex height is measured from yBase, not from the upper ring.
    std::vector<Point> points;
    for (int level = 0; level < 2; ++level) {
      for (int k = 0; k < kSides; ++k) {
        const float angle = 6.2831853f * k / kSides;
        points.push_back({s.x + s.radius * std::cos(angle), s.yBase + s.height * level,
                          s.z + s.radius * std::sin(angle)});
      }
    }
    points.push_back({s.x, s.yBase + s.apex, s.z});
    for (std::size_t k = 0; k < points.size(); ++k) {
      const Point radial{points[k][0] - s.x, 0, points[k][2] - s.z};
      const float length = std::sqrt(Dot(radial, radial));
      // The tip lies on the axis, so its radial length is 0; it gets an upward normal instead of a
      // division by zero.
      const Point normal =
          length > 0 ? Point{radial[0] / length, 0, radial[2] / length} : Point{0, 1, 0};
      m_Level.vertices.push_back(
          MakeVertex(points[k], normal, float(k % kSides) / 4, points[k][1] / 64));
    }
    const Point centre{s.x, s.yBase + s.height / 2, s.z};
    // Turns each triangle so that its cross product points away from a centre inside the column.
    // This works because the shape is convex, and spares the loop below from caring about vertex
    // order.
    auto triangle = [&](int a, int b, int c) {
      const Point middle{(points[a][0] + points[b][0] + points[c][0]) / 3,
                         (points[a][1] + points[b][1] + points[c][1]) / 3,
                         (points[a][2] + points[b][2] + points[c][2]) / 3};
      if (Dot(Cross(Sub(points[b], points[a]), Sub(points[c], points[a])), Sub(middle, centre)) < 0)
        std::swap(b, c);
      for (int index : {a, b, c}) m_Level.meshVertices.push_back(index);
    };
    // Each side gives two triangles for the shaft and one up to the tip, 24 in all or 72 mesh
    // vertices. The modulo joins side 7 back to side 0, and no triangle closes the underside.
    for (int k = 0; k < kSides; ++k) {
      const int next = (k + 1) % kSides;
      triangle(k, next, kSides + next);
      triangle(k, kSides + next, kSides + k);
      triangle(kSides + k, kSides + next, 2 * kSides);
    }
    face.m_VertexCount = int(points.size());
    face.m_MeshVertexCount = int(m_Level.meshVertices.size()) - face.m_FirstMeshVertex;
    m_Level.faces.push_back(face);
    ListInLeaves(int(m_Level.faces.size()) - 1,
                 Box{{s.x - s.radius, s.yBase, s.z - s.radius},
                     {s.x + s.radius, s.yBase + s.apex, s.z + s.radius}});
  }

  // The shelf's top and underside. Each outline starts at the inner corner of the L, so a fan
  // from its first vertex would cover the missing quarter; the mesh vertices triangulate it as a
  // fan from the opposite, outer corner.
  void AddShelf() {
    const LevelLayout::Shelf& s = m_Layout.shelf;
    // Counter-clockwise seen from above in (x, -z): inner corner, then round the L.
    const float outline[6][2] = {{1, 1}, {0, 1}, {0, 2}, {-1, 2}, {-1, 0}, {1, 0}};
    for (const float up : {1.0f, -1.0f}) {
      const Point normal{0, up, 0};
      BspFaceRecord face = NewFace(kFacePolygon, kTrimMetal, normal);
      const float y = s.y + (up > 0 ? 0.0f : -1.0f);
      for (int k = 0; k < 6; ++k) {
        // The underside runs the outline the other way, so that it faces down.
        const int corner = up > 0 ? k : (6 - k) % 6;
        // The outline's second number runs towards -z: with the shelf at (704, 704) and arm 64,
        // the corner (0, 2) lands at x = 704, z = 576.
        const Point p{s.x + outline[corner][0] * s.arm, y, s.z - outline[corner][1] * s.arm};
        m_Level.vertices.push_back(MakeVertex(p, normal, p[0] / kTextureTile, p[2] / kTextureTile));
      }
      const int outer = up > 0 ? 4 : 2;  // the corner (-1, 0) in either order
      // For the top this gives 4-5-0, 4-0-1, 4-1-2 and 4-2-3, with areas of 1, 0.5, 0.5 and 1 arm
      // squares: exactly the three quarters of the L.
      for (int k = 1; k < 5; ++k) {
        const int a = (outer + k) % 6, b = (outer + k + 1) % 6;
        for (int index : {outer, a, b}) m_Level.meshVertices.push_back(index);
      }
      face.m_VertexCount = 6;
      face.m_MeshVertexCount = 12;
      m_Level.faces.push_back(face);
      // The bounds span the full square, missing quarter included, and one unit either side of the
      // flat face.
      ListInLeaves(int(m_Level.faces.size()) - 1,
                   Box{{s.x - s.arm, y - 1, s.z - 2 * s.arm}, {s.x + s.arm, y + 1, s.z}});
    }
  }

  void AddFlare() {
    BspFaceRecord face = NewFace(kFaceBillboard, kFlare, Point{0, 0, -1});
    const Point p{m_Layout.flare[0], m_Layout.flare[1], m_Layout.flare[2]};
    m_Level.vertices.push_back(MakeVertex(p, Point{0, 0, -1}, 0.5f, 0.5f));
    face.m_VertexCount = 1;
    m_Level.faces.push_back(face);
    ListInLeaves(int(m_Level.faces.size()) - 1,
                 Box{{p[0] - 1, p[1] - 1, p[2] - 1}, {p[0] + 1, p[1] + 1, p[2] + 1}});
  }

  // The six sides of a box, facing out, in this order: -x, +x, -y, +y, -z, +z. Returns the first.
  int AddBoxFaces(const Box& box, int texture, const Point& offset) {
    const int first = int(m_Level.faces.size());
    for (int axis = 0; axis < 3; ++axis) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (int sign : {-1, 1}) {
        Point corners[4];
        const float us[4] = {box.min[u], box.max[u], box.max[u], box.min[u]};
        const float vs[4] = {box.min[v], box.min[v], box.max[v], box.max[v]};
        for (int k = 0; k < 4; ++k) {
          corners[k][axis] = sign > 0 ? box.max[axis] : box.min[axis];
          corners[k][u] = us[k];
          corners[k][v] = vs[k];
        }
        Point normal{0, 0, 0};
        normal[axis] = float(sign);
        AddQuad(corners, normal, texture, offset);
      }
    }
    return first;
  }

  // A clip brush's sides are real faces of kind 0: never drawn, but solid for thrown shapes.
  void AddClipFaces(const Box& box) {
    // Each side is listed with the bounds of the whole box, since a side alone is flat on a grid
    // plane and would overlap no cell.
    const int first = AddBoxFaces(box, kClip, Point{0, 0, 0});
    for (int face = first; face < int(m_Level.faces.size()); ++face) ListInLeaves(face, box);
  }

  // A door is a model of its own: its box as six faces and one brush, in its own coordinates.
  void AddDoorModel(const DoorPanel& door) {
    BspModel model{};
    for (int a = 0; a < 3; ++a) {
      model.m_Mins[a] = door.box.min[a];
      model.m_Maxs[a] = door.box.max[a];
    }
    model.m_FirstFace = int(m_Level.faces.size());
    AddBoxFaces(door.box, kDoorWood, Point{door.origin[0], door.origin[1], door.origin[2]});
    model.m_FaceCount = int(m_Level.faces.size()) - model.m_FirstFace;
    // Taken before AddBrushes appends the panel, so it is the index of the door's single brush.
    model.m_FirstBrush = int(m_Level.brushes.size());
    BrushBoxes panel;
    panel.boxes.push_back(door.box);
    panel.textures.push_back(kDoorWood);
    AddBrushes(m_Level, panel);
    model.m_BrushCount = 1;
    m_Level.models.push_back(model);
  }

  // Joins the lists into one array with a start and count per leaf: lists of 3, 0 and 2 faces
  // start at 0, 3 and 3. Run it once, after the last face is listed.
  void FlattenLeafLists() {
    for (std::size_t leaf = 0; leaf < m_LeafLists.size(); ++leaf) {
      m_Level.leafs[leaf].m_FirstLeafFace = int(m_Level.leafFaces.size());
      m_Level.leafs[leaf].m_LeafFaceCount = int(m_LeafLists[leaf].size());
      m_Level.leafFaces.insert(m_Level.leafFaces.end(), m_LeafLists[leaf].begin(),
                               m_LeafLists[leaf].end());
    }
  }

  CompiledLevel& m_Level;
  const LevelLayout& m_Layout;
  const CellGrid& m_Grid;
  const BrushBoxes& m_Brushes;
  const std::vector<int>& m_CellLeaf;
  // Face indices by leaf; one face may stand in several lists.
  std::vector<std::vector<int>> m_LeafLists;
  LightmapBaker m_Baker;
};

}  // namespace

// Needs the leaves from BuildTree and the world's brushes already in the level, because the world
// model takes its brush count from there before the doors add theirs.
void BuildFaces(CompiledLevel& level, const LevelLayout& layout, const CellGrid& grid,
                const BrushBoxes& brushes, const std::vector<int>& cellLeaf) {
  FaceBuilder(level, layout, grid, brushes, cellLeaf).Build();
}
