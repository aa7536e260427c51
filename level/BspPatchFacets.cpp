// Curved patches as solids for the walker's trace: each drawn triangle becomes a solid bounded
// by its surface and its three edges, met only from the side it is drawn on.

#include <cmath>

#include "kernel/Kernel.h"
#include "level/BspMap.h"

namespace {

// A hostile file's patches cannot make the trace's solids grow beyond this (about 40 MB).
constexpr std::size_t kMaxFacets = std::size_t{1} << 19;

BspPlane PlaneThrough(const Vector3& normal, const Vector3& point) {
  return {{normal.x, normal.y, normal.z}, normal.Dot(point)};
}

}  // namespace

void BspMap::BuildPatchFacets() {
  BspTree& tree = m_Tree;
  tree.m_FacetPlanes.clear();
  tree.m_FaceFirstFacet.assign(m_Faces.size(), 0);
  tree.m_FaceFacetCount.assign(m_Faces.size(), 0);
  std::size_t facets = 0;
  for (std::size_t f = 0; f < m_Faces.size(); ++f) {
    const BspFace* face = m_Faces[f].get();
    if (!face || face->m_Type != kFacePatch) continue;
    if ((m_TextureRecords[m_FaceRecords[f].m_Texture].m_Contents & kContentsSolid) == 0) continue;
    if (facets + std::size_t(face->m_IndexCount / 3) > kMaxFacets) {
      Kernel::LogLine("Face %zu is not solid for walking: the patches exceed %zu facets", f,
                      kMaxFacets);
      continue;
    }
    tree.m_FaceFirstFacet[f] = int(facets);
    const unsigned int* corners = m_Mesh.m_Indices.get() + face->m_FirstIndex;
    for (int k = 0; k + 2 < face->m_IndexCount; k += 3) {
      Vector3 p[3];
      for (int c = 0; c < 3; ++c) {
        const float* v = m_Mesh.Vertex(face->m_BaseVertex + int(corners[k + c]));
        p[c] = Vector3(v[0], v[1], v[2]);
      }
      const Vector3 cross = (p[1] - p[0]).Cross(p[2] - p[0]);
      const float area = cross.Length();
      if (!(area > 1e-3f) || !std::isfinite(area)) continue;  // degenerate or not finite
      const Vector3 normal = cross * (1.0f / area);
      // The drawn side is the one the corners turn clockwise for, as for every face.
      tree.m_FacetPlanes.push_back(PlaneThrough(normal, p[0]));
      for (int e = 0; e < 3; ++e) {
        const Vector3& a = p[e];
        const Vector3& b = p[(e + 1) % 3];
        Vector3 out = (b - a).Cross(normal).Normalized();
        if (out.Dot(p[(e + 2) % 3] - a) > 0) out = -out;
        tree.m_FacetPlanes.push_back(PlaneThrough(out, a));
      }
      ++facets;
      ++tree.m_FaceFacetCount[f];
    }
  }
}
