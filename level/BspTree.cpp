/*
 * Answers spatial questions about a level: which leaf holds a point, where a moving sphere first
 * hits something solid, and which faces and doors a camera may see. Trace keeps the current sweep
 * and its best hit in members, which CheckNode, CheckDoors and CheckFacets share and CheckConvex
 * updates. The collection of visible faces combines cluster visibility with frustum tests and uses
 * a bit per face to list shared faces once. Indices are mostly followed untested, so the map's
 * validation and SetFaceCount must come first.
 */
#include "level/BspTree.h"

#include <algorithm>

#include "level/BspFace.h"
#include "level/Door.h"
#include "render/ViewFrustum.h"

namespace {

// Stops a sweep slightly short of the surface, so that the next one does not start on or inside
// it.
constexpr float kTraceEpsilon = 0.03125f;

Vector3 NormalOf(const BspPlane& plane) {
  return {plane.m_Normal[0], plane.m_Normal[1], plane.m_Normal[2]};
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}

}  // namespace

// Walks from node 0 until a child is negative, then decodes it: -1 is leaf 0. A point exactly on a
// plane goes to the first child.
int BspTree::FindLeaf(const Vector3& point) const {
  int index = 0;
  while (index >= 0) {
    const BspNode& node = m_Nodes[index];
    const BspPlane& plane = m_Planes[node.m_Plane];
    index = NormalOf(plane).Dot(point) - plane.m_Distance >= 0 ? node.m_Children[0]
                                                               : node.m_Children[1];
  }
  return -(index + 1);
}

TraceResult BspTree::Trace(const Vector3& start, const Vector3& end, float radius) {
  m_TraceStart = start;
  m_TraceEnd = end;
  m_TraceRadius = radius;
  m_Trace.m_Fraction = 1.0f;
  m_Trace.m_StartsOutside = true;
  m_Trace.m_AllSolid = false;
  // Stamps each trace with a new number, so m_FaceTraced need not be cleared every time. When the
  // number wraps to 0, old stamps could match again, so they are erased and counting restarts at
  // 1.
  if (++m_TraceNumber == 0) {
    std::fill(m_FaceTraced.begin(), m_FaceTraced.end(), 0);
    m_TraceNumber = 1;
  }
  m_FaceTraced.resize(m_FaceFacetCount.size(), 0);
  CheckNode(0, 0.0f, 1.0f, start, end);
  CheckDoors();
  // An unhindered sweep returns `end` itself, free of the rounding in Lerp.
  m_Trace.m_EndPoint = m_Trace.m_Fraction == 1.0f ? end : Lerp(start, end, m_Trace.m_Fraction);
  return m_Trace;
}

// p0 and p1 are the part of the sweep inside this node, and f0 and f1 their fractions of the
// whole.
void BspTree::CheckNode(int index, float f0, float f1, const Vector3& p0, const Vector3& p1) {
  // A hit before this part begins cannot be improved here. Visiting the near child first makes
  // this skip much of the far side.
  if (m_Trace.m_Fraction <= f0) return;
  if (index < 0) {
    const BspLeaf& leaf = m_Leafs[-(index + 1)];
    for (int i = 0; i < leaf.m_LeafBrushCount; ++i) {
      const std::int32_t brush = m_LeafBrushes[leaf.m_FirstLeafBrush + i];
      if (brush < 0) continue;
      if (m_Brushes[brush].m_SideCount > 0 && IsSolid(m_Brushes[brush])) {
        CheckBrush(m_Brushes[brush]);
      }
    }
    CheckFacets(leaf);
    return;
  }
  const BspNode& node = m_Nodes[index];
  const BspPlane& plane = m_Planes[node.m_Plane];
  const Vector3 normal = NormalOf(plane);
  const float d0 = normal.Dot(p0) - plane.m_Distance;
  const float d1 = normal.Dot(p1) - plane.m_Distance;
  const float r = m_TraceRadius;
  if (d0 >= r && d1 >= r) {
    CheckNode(node.m_Children[0], f0, f1, p0, p1);
    return;
  }
  if (d0 < -r && d1 < -r) {
    CheckNode(node.m_Children[1], f0, f1, p0, p1);
    return;
  }
  // Both sides must be visited, with parts that overlap by the radius. For d0 = 10, d1 = -10 and r
  // = 2, the near side gets 0 to about 0.602 and the far side about 0.398 to 1. If d0 equals d1,
  // both get the whole part.
  int nearChild = node.m_Children[0];
  int farChild = node.m_Children[1];
  float a = 1.0f;
  float g = 0.0f;
  if (d0 < d1) {
    std::swap(nearChild, farChild);
    a = (d0 - r - kTraceEpsilon) / (d0 - d1);
    g = (d0 + r + kTraceEpsilon) / (d0 - d1);
  } else if (d0 > d1) {
    a = (d0 + r + kTraceEpsilon) / (d0 - d1);
    g = (d0 - r - kTraceEpsilon) / (d0 - d1);
  }
  // Near the plane the fractions can leave the range: d0 = 1, d1 = -1 and r = 2 give about 1.52
  // and -0.52.
  a = std::clamp(a, 0.0f, 1.0f);
  g = std::clamp(g, 0.0f, 1.0f);
  CheckNode(nearChild, f0, f0 + a * (f1 - f0), p0, Lerp(p0, p1, a));
  CheckNode(farChild, f0 + g * (f1 - f0), f1, Lerp(p0, p1, g), p1);
}

// Door brushes are tested one by one outside the tree walk. Shifting both ends equally keeps
// fractions and normals valid for the unshifted sweep; the members are restored afterwards.
void BspTree::CheckDoors() {
  const Vector3 start = m_TraceStart;
  const Vector3 end = m_TraceEnd;
  for (const PlacedBrushes& door : m_DoorBrushes) {
    // A brush moved by the offset is met where the trace moved back by it meets the brush.
    m_TraceStart = start - door.m_Offset;
    m_TraceEnd = end - door.m_Offset;
    for (int i = 0; i < door.m_BrushCount; ++i) {
      const BspBrush& brush = m_Brushes[door.m_FirstBrush + i];
      if (brush.m_SideCount > 0 && IsSolid(brush)) CheckBrush(brush);
    }
  }
  m_TraceStart = start;
  m_TraceEnd = end;
}

bool BspTree::IsSolid(const BspBrush& brush) const {
  return (m_TextureContents[brush.m_Texture] & kContentsSolid) != 0;
}

void BspTree::CheckBrush(const BspBrush& brush) {
  CheckConvex(brush.m_SideCount, [this, &brush](int i) -> const BspPlane& {
    return m_Planes[m_BrushSides[brush.m_FirstSide + i].m_Plane];
  });
}

void BspTree::CheckFacets(const BspLeaf& leaf) {
  if (m_FacetPlanes.empty()) return;
  for (int i = 0; i < leaf.m_LeafFaceCount; ++i) {
    const std::int32_t face = m_LeafFaces[leaf.m_FirstLeafFace + i];
    if (face < 0 || std::size_t(face) >= m_FaceFacetCount.size()) continue;
    // A face may be listed in several leaves. One test per trace is enough, because CheckConvex
    // uses the whole sweep and not just the part in this leaf.
    if (m_FaceFacetCount[face] == 0 || m_FaceTraced[face] == m_TraceNumber) continue;
    m_FaceTraced[face] = m_TraceNumber;
    for (int k = 0; k < m_FaceFacetCount[face]; ++k) {
      const BspPlane* planes =
          &m_FacetPlanes[std::size_t(m_FaceFirstFacet[face] + k) * kFacetPlanes];
      // The first plane is the drawn surface; a sweep starting behind it passes through.
      if (NormalOf(planes[0]).Dot(m_TraceStart) - planes[0].m_Distance < 0) continue;
      CheckConvex(kFacetPlanes, [planes](int p) -> const BspPlane& { return planes[p]; });
    }
  }
}

// Clips the sweep against planes pushed out by the radius, keeping the latest entry and the
// earliest exit. With s = 10 and t = -10 the entry is (10 - 0.03125) / 20, about 0.498. It is a
// hit only if it precedes the exit and any earlier hit.
template <typename PlaneAt>
void BspTree::CheckConvex(int count, PlaneAt planeAt) {
  float enter = -1.0f;
  float leave = 1.0f;
  bool startsOut = false;
  bool endsOut = false;
  Vector3 candidate;
  for (int i = 0; i < count; ++i) {
    const BspPlane& plane = planeAt(i);
    const Vector3 normal = NormalOf(plane);
    const float s = normal.Dot(m_TraceStart) - plane.m_Distance - m_TraceRadius;
    const float t = normal.Dot(m_TraceEnd) - plane.m_Distance - m_TraceRadius;
    if (s > 0 && t > 0) return;
    if (!(s <= 0 && t <= 0)) {
      if (s > t) {
        const float x = (s - kTraceEpsilon) / (s - t);
        if (x > enter) {
          enter = x;
          candidate = normal;
        }
      } else {
        const float x = (s + kTraceEpsilon) / (s - t);
        if (x < leave) leave = x;
      }
    }
    startsOut |= s > 0;
    endsOut |= t > 0;
  }
  // Starting inside sets flags but leaves the fraction alone, so callers must look at the flags as
  // well.
  if (!startsOut) {
    m_Trace.m_StartsOutside = false;
    if (!endsOut) m_Trace.m_AllSolid = true;
    return;
  }
  if (enter < leave && enter > -1.0f && enter < m_Trace.m_Fraction) {
    // A start within the epsilon of the surface gives a negative entry: s = 0.01 and t = -1.99
    // give about -0.011, which becomes 0.
    m_Trace.m_Fraction = std::max(enter, 0.0f);
    m_Trace.m_HitNormal = candidate;
  }
}

// Rows belong to `from` and bits to `to`: with 9 bytes per row, from 2 to 13 reads bit 5 of byte
// 19.
bool BspTree::ClusterVisible(int from, int to) const {
  if (m_Visibility.empty() || from < 0) return true;
  if (to < 0) return false;
  const std::size_t byte = std::size_t(from) * m_BytesPerCluster + std::size_t(to) / 8;
  return (m_Visibility[byte] >> (to % 8)) & 1;
}

void BspTree::SetFaceCount(int faceCount) {
  m_FaceBits.assign(std::size_t(faceCount) / 32 + 1, 0);
}

// Returns true only for the first call with a face since the bits were cleared. Face 70 is bit 6
// of word 2.
bool BspTree::MarkFace(int face) {
  std::uint32_t& word = m_FaceBits[std::size_t(face) / 32];
  const std::uint32_t bit = std::uint32_t{1} << (face % 32);
  if (word & bit) return false;
  word |= bit;
  return true;
}

// `faces` must be parallel to the face records, with null for skipped ones. Leaves and their faces
// are taken from last to first, which sets the order within each list.
void BspTree::CollectVisibleFaces(const Vector3& eye, const Plane frustum[6],
                                  const std::vector<BspFace*>& faces,
                                  const std::vector<Door*>& doors) {
  std::fill(m_FaceBits.begin(), m_FaceBits.end(), 0);
  const int eyeCluster = m_Leafs[FindLeaf(eye)].m_Cluster;
  m_OpaqueFaces.clear();
  m_AlphaFaces.clear();
  m_BlendedFaces.clear();
  m_VisibleDoors.clear();
  // Doors are tested against the frustum alone, not against cluster visibility.
  for (Door* door : doors) {
    if (BoxInFrustum(frustum, door->m_BoxMin, door->m_BoxMax)) m_VisibleDoors.push_back(door);
  }
  for (auto leaf = m_Leafs.rbegin(); leaf != m_Leafs.rend(); ++leaf) {
    if (!ClusterVisible(eyeCluster, leaf->m_Cluster)) continue;
    const Vector3 mins(float(leaf->m_Mins[0]), float(leaf->m_Mins[1]), float(leaf->m_Mins[2]));
    const Vector3 maxs(float(leaf->m_Maxs[0]), float(leaf->m_Maxs[1]), float(leaf->m_Maxs[2]));
    if (!BoxInFrustum(frustum, mins, maxs)) continue;
    for (int i = leaf->m_LeafFaceCount - 1; i >= 0; --i) {
      const std::int32_t index = m_LeafFaces[leaf->m_FirstLeafFace + i];
      if (index < 0 || !MarkFace(index)) continue;
      BspFace* face = faces[index];
      if (!face || face->m_Hidden) continue;
      if (face->m_Kind == kTextureNormal) m_OpaqueFaces.push_back(face);
      if (face->m_Kind == kTextureAlpha) m_AlphaFaces.push_back(face);
      if (face->m_Kind == kTextureBlended) m_BlendedFaces.push_back(face);
    }
  }
}
