#pragma once

#include <vector>

#include "physics/dynamics/SphereGrid.h"
#include "physics/dynamics/Vec3.h"

class RigidBody;

// Grounds and walls are too large for the pair grid's cells, so the grid offers them to every
// body, and most bodies lie far from most of them. Each test of such a body's boxes and spheres
// against an immovable box would end at the slab test (physics/collision/BoxSlabs.h) without a
// contact; the sieve finds those pairs from the body's bounding sphere alone, before the pair's
// shapes are read. Its margin holds every shape of the body, wherever inside the sphere and
// however the body is turned, clear of the slab test's own reach, so a pair it sieves out is one
// whose every shape test would have returned at that slab test.
class StaticBoxSieve {
 public:
  // Files the grid's outside members that are immovable bodies made of one box.
  void Build(const std::vector<RigidBody*>& bodies, const SphereGrid& grid);

  // True when q is one of the filed boxes and body p, made of boxes and spheres only as
  // pBoxesAndSpheresOnly tells, lies clearly outside one of its slabs.
  bool Separates(const SphereGrid::Member& p, const SphereGrid::Member& q,
                 bool pBoxesAndSpheresOnly) const {
    // Most partners are in the grid's cells; only the few outside it can be filed boxes.
    if (!q.outside || !pBoxesAndSpheresOnly) return false;
    const int box = m_BoxOf[q.index];
    return box >= 0 && OutsideSlabs(m_Boxes[box], p);
  }

 private:
  struct StaticBox {
    Vec3 centre;
    Vec3 axes[3];
    float half[3];
  };

  bool OutsideSlabs(const StaticBox& box, const SphereGrid::Member& p) const;

  std::vector<StaticBox> m_Boxes;
  std::vector<int> m_BoxOf;  // per body: its place in m_Boxes, or -1
};
