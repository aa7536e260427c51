#pragma once

#include <cstdint>
#include <vector>

#include "level/BspFormat.h"
#include "level/TraceResult.h"
#include "render/Math3D.h"

struct BspFace;
class Door;

// The partition of a level: the tree for point location and traces, the brushes traces collide
// with, the cluster visibility, and the per-frame lists of what to draw.
class BspTree {
 public:
  // Leaf index of the leaf that holds the point.
  int FindLeaf(const Vector3& point) const;
  // Sweeps a sphere against the solid brushes.
  TraceResult Trace(const Vector3& start, const Vector3& end, float radius);
  // Whether leaves of cluster `to` may be seen from cluster `from`. With no visibility data, or
  // seen from outside every cluster, everything may; leaves outside every cluster are never seen
  // from inside one.
  bool ClusterVisible(int from, int to) const;
  // Fills the three face lists and the door list for an eye and the view frustum (six planes).
  void CollectVisibleFaces(const Vector3& eye, const Plane frustum[6],
                           const std::vector<BspFace*>& faces, const std::vector<Door*>& doors);
  // Sizes the face bitset: one bit per face.
  void SetFaceCount(int faceCount);

  std::vector<BspNode> m_Nodes;
  std::vector<BspLeaf> m_Leafs;
  std::vector<BspPlane> m_Planes;
  std::vector<std::int32_t> m_LeafFaces;
  std::vector<BspBrush> m_Brushes;
  std::vector<std::int32_t> m_LeafBrushes;
  std::vector<BspBrushSide> m_BrushSides;
  std::vector<std::int32_t> m_TextureContents;
  int m_ClusterCount = 0;
  int m_BytesPerCluster = 0;
  std::vector<std::uint8_t> m_Visibility;  // empty when the map has none
  // The brushes of a door's model, solid where the door is drawn: shifted by its offset. They
  // are in no leaf, so every trace checks them.
  struct PlacedBrushes {
    Vector3 m_Offset;
    int m_FirstBrush = 0;
    int m_BrushCount = 0;
  };
  std::vector<PlacedBrushes> m_DoorBrushes;
  // Curved patches have no brushes: each of their drawn triangles is a solid of four planes (the
  // surface first, then its three edges), checked in the leaves that list the patch, and only by
  // a sweep that starts on the drawn side (in front of the surface): a patch is a surface, and a
  // sweep behind it must not be caught inside.
  static constexpr int kFacetPlanes = 4;
  std::vector<BspPlane> m_FacetPlanes;         // kFacetPlanes per facet
  std::vector<std::int32_t> m_FaceFirstFacet;  // per face; facets of a patch are consecutive
  std::vector<std::int32_t> m_FaceFacetCount;  // per face; 0 for all but solid patches

  std::vector<std::uint32_t> m_FaceBits;
  std::vector<BspFace*> m_OpaqueFaces;
  std::vector<BspFace*> m_AlphaFaces;
  std::vector<BspFace*> m_BlendedFaces;
  std::vector<Door*> m_VisibleDoors;

 private:
  void CheckNode(int node, float startFraction, float endFraction, const Vector3& p0,
                 const Vector3& p1);
  void CheckBrush(const BspBrush& brush);
  // The sweep against one convex solid of `count` planes, planeAt(i) giving each.
  template <typename PlaneAt>
  void CheckConvex(int count, PlaneAt planeAt);
  void CheckFacets(const BspLeaf& leaf);
  void CheckDoors();
  bool IsSolid(const BspBrush& brush) const;
  bool MarkFace(int face);

  Vector3 m_TraceStart;
  Vector3 m_TraceEnd;
  float m_TraceRadius = 0.0f;
  TraceResult m_Trace;
  // The trace that last checked each face's facets: a patch listed by several leaves is checked
  // once per trace.
  std::vector<std::uint32_t> m_FaceTraced;
  std::uint32_t m_TraceNumber = 0;
};
