/*
 * Turns a view of the world into coloured lines and triangles, as selected by a mask of debug
 * views. BuildDebugGeometry hands the mask to a GeometryBuilder, which copies the bodies, indexes
 * them by id and runs a pass per selected view, islands and sleep sharing one. Fills go to the
 * triangle list; bounds, contacts and joints go to the line list. Contacts and joints name their
 * bodies by id, and the index lets MarkScale size their marks.
 */
#include "demo/builders/DebugViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "physics/collision/BoxGeometry.h"
#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/WorldView.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCircleSegments = 24;
// The grid of directions whose support points outline a round or convex shape.
constexpr int kHullStacks = 6;
constexpr int kHullSlices = 10;
// Fills sit just outside their shape so that the depth test lets them cover it.
constexpr float kFillGrowth = 1.03f;
// Marks are sized after the smaller movable body they belong to, so that they read alike in
// scenes of any scale; marks between immovable bodies only get this size.
constexpr float kDefaultMarkScale = 0.5f;
// Shares of the mark scale: at scale 2 a cross arm is 0.3 long, a contact normal 1.2, and an axis
// reaches 2 to either side of its anchor.
constexpr float kCrossShare = 0.15f;
constexpr float kNormalShare = 0.6f;
constexpr float kAxisShare = 1.0f;

const DebugColor kIslandPalette[debug_colors::kIslandPaletteSize] = {
    {1.0f, 0.3f, 0.3f}, {0.3f, 0.5f, 1.0f}, {0.3f, 0.9f, 0.3f}, {1.0f, 0.6f, 0.2f},
    {0.6f, 0.3f, 1.0f}, {0.2f, 0.8f, 0.7f}, {1.0f, 0.5f, 0.8f}, {0.7f, 0.7f, 0.2f}};

void PushVertex(std::vector<float>& out, const Vec3& p, const DebugColor& c) {
  out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b});
}

void AddLine(DebugGeometry& g, const Vec3& a, const Vec3& b, const DebugColor& c) {
  PushVertex(g.lines, a, c);
  PushVertex(g.lines, b, c);
}

// The second triple swaps b and d, so each call adds six vertices, or 36 floats.
void AddTriangle(DebugGeometry& g, const Vec3& a, const Vec3& b, const Vec3& d,
                 const DebugColor& c) {
  for (const Vec3* p : {&a, &b, &d, &a, &d, &b}) PushVertex(g.triangles, *p, c);
}

// The corners must run round the outline, because the quad is split along the diagonal from a to
// c.
void AddQuad(DebugGeometry& g, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
             const DebugColor& color) {
  AddTriangle(g, a, b, c, color);
  AddTriangle(g, a, c, d, color);
}

void AddCross(DebugGeometry& g, const Vec3& centre, float halfSize, const DebugColor& c) {
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 arm;
    arm[axis] = halfSize;
    AddLine(g, centre - arm, centre + arm, c);
  }
}

// A circle about centre in the plane of the world axes u and v.
void AddCircle(DebugGeometry& g, const Vec3& centre, float radius, int u, int v,
               const DebugColor& c) {
  auto at = [&](int i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
    Vec3 p = centre;
    p[u] += radius * std::cos(angle);
    p[v] += radius * std::sin(angle);
    return p;
  };
  // The last segment ends at i = 24, a full turn, which closes the circle up to rounding.
  for (int i = 0; i < kCircleSegments; ++i) AddLine(g, at(i), at(i + 1), c);
}

DebugColor Scaled(const DebugColor& c, float s) {
  return {c.r * s, c.g * s, c.b * s};
}

// Shape-frame point grown about the shape's centre, in the world.
Vec3 FillPoint(const ShapeView& shape, const Vec3& local) {
  return shape.position + Mat3Transform(shape.rotation, local * kFillGrowth);
}

// The downcast relies on the shape's kind being Box, which the switch in AddShapeFill has checked.
void AddBoxFill(DebugGeometry& g, const ShapeView& shape, const DebugColor& c) {
  const float* half = static_cast<const BoxGeometry*>(shape.geometry)->GetHalfExtents();
  // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // For i = 5, binary 101, this gives +x, -y, +z.
    const Vec3 local((i & 1) ? half[0] : -half[0], (i & 2) ? half[1] : -half[1],
                     (i & 4) ? half[2] : -half[2]);
    corners[i] = FillPoint(shape, local);
  }
  // Neighbouring entries of a face differ in one bit, so they run round its edges as AddQuad
  // needs. The first face keeps bit 0 clear and is the -x side.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                   {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces)
    AddQuad(g, corners[f[0]], corners[f[1]], corners[f[2]], corners[f[3]], c);
}

// Round and convex shapes: a sphere of directions, each moved to the shape's support point.
void AddHullFill(DebugGeometry& g, const ShapeView& shape, const DebugColor& c) {
  auto at = [&](int stack, int slice) {
    // phi runs from +y at stack 0 to -y at stack 6, and theta goes round the y axis, all in the
    // shape's own frame.
    const float phi = kPi * static_cast<float>(stack) / kHullStacks;
    const float theta = 2.0f * kPi * static_cast<float>(slice) / kHullSlices;
    Vec3 local;
    shape.geometry->SupportPoint(std::sin(phi) * std::cos(theta), std::cos(phi),
                                 std::sin(phi) * std::sin(theta), local.x, local.y, local.z);
    return FillPoint(shape, local);
  };
  for (int k = 0; k < kHullStacks; ++k) {
    for (int j = 0; j < kHullSlices; ++j) {
      // At stack 0 the directions are all +y, so two corners of each quad coincide and it shrinks
      // to a triangle.
      AddQuad(g, at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j), c);
    }
  }
}

void AddShapeFill(DebugGeometry& g, const ShapeView& shape, const DebugColor& c) {
  switch (shape.kind) {
    case GeometryKind::Box:
      AddBoxFill(g, shape, c);
      break;
    case GeometryKind::Sphere:
    case GeometryKind::Cylinder:
    case GeometryKind::Convex:
      AddHullFill(g, shape, c);
      break;
    case GeometryKind::Plane:
    case GeometryKind::TriangleMesh:
      break;  // unbounded or level-sized, and never on a movable body in the scenes
  }
}

// Collects the geometry for one call. It refers to the world view, which must outlive it, and
// m_ById points into its own copy of the bodies, so that vector must not change after
// construction.
class GeometryBuilder {
 public:
  GeometryBuilder(const WorldView& inspection, unsigned views)
      : m_Inspection(inspection), m_Views(views), m_Bodies(inspection.GetBodies()) {
    for (const BodyView& body : m_Bodies) m_ById[body.id] = &body;
  }

  DebugGeometry Build() {
    // One pass serves both views, so a body gets a single fill that combines its island colour
    // with its dimming.
    if (m_Views & (kDebugIslands | kDebugSleep)) AddFills();
    if (m_Views & kDebugBounds) AddBounds();
    if (m_Views & kDebugContacts) AddContacts();
    if (m_Views & kDebugJoints) AddJoints();
    // Moving the member out leaves the builder spent, so Build is for one call per object.
    return std::move(m_Geometry);
  }

 private:
  bool Has(unsigned view) const { return (m_Views & view) != 0; }

  // The fill colour of a body, or false when the views leave it as it is.
  bool FillColor(const BodyView& body, DebugColor& color) const {
    if (body.immovable) return false;
    const bool islandColored = Has(kDebugIslands) && body.island >= 0;
    const bool dimmed = Has(kDebugSleep) && body.asleep;
    if (!islandColored && !dimmed) return false;
    // With both views on, a sleeping body in island 0 becomes (0.3, 0.09, 0.09); one without an
    // island becomes grey at 0.18.
    color = islandColored ? IslandColor(body.island) : debug_colors::kUncoloredBody;
    if (dimmed) color = Scaled(color, debug_colors::kSleepDimming);
    return true;
  }

  void AddFills() {
    // Colours are settled per body first and then looked up per shape, so all shapes of a body
    // share one colour.
    std::unordered_map<int, DebugColor> colors;
    for (const BodyView& body : m_Bodies) {
      DebugColor color;
      if (FillColor(body, color)) colors[body.id] = color;
    }
    if (colors.empty()) return;
    for (const ShapeView& shape : m_Inspection.GetShapes()) {
      const auto found = colors.find(shape.bodyId);
      if (found != colors.end()) AddShapeFill(m_Geometry, shape, found->second);
    }
  }

  void AddBounds() {
    for (const BodyView& body : m_Bodies) {
      // An immovable body's sphere (the ground's) would enclose the whole scene.
      if (body.immovable || body.boundRadius <= 0.0f) continue;
      for (int plane = 0; plane < 3; ++plane) {
        AddCircle(m_Geometry, body.position, body.boundRadius, plane, (plane + 1) % 3,
                  debug_colors::kBounds);
      }
    }
  }

  // Picks the smaller positive bound radius among the movable bodies of the pair: 2 and 0.5 give
  // 0.5, while 2 against immovable ground gives 2. An id missing from the index is skipped.
  float MarkScale(int firstId, int secondId) const {
    float scale = 0.0f;
    for (int id : {firstId, secondId}) {
      const auto found = m_ById.find(id);
      if (found == m_ById.end() || found->second->immovable) continue;
      const float radius = found->second->boundRadius;
      if (radius > 0.0f && (scale == 0.0f || radius < scale)) scale = radius;
    }
    return scale > 0.0f ? scale : kDefaultMarkScale;
  }

  void AddContacts() {
    for (const ContactRecord& contact : m_Inspection.GetContacts()) {
      const float scale = MarkScale(contact.body1Id, contact.body2Id);
      AddCross(m_Geometry, contact.point, kCrossShare * scale, debug_colors::kContact);
      AddLine(m_Geometry, contact.point, contact.point + contact.normal * (kNormalShare * scale),
              debug_colors::kContact);
    }
  }

  void AddJoints() {
    for (const JointView& joint : m_Inspection.GetJoints()) {
      const float scale = MarkScale(joint.body1Id, joint.body2Id);
      AddCross(m_Geometry, joint.anchor1, kCrossShare * scale, debug_colors::kJointAnchor);
      AddCross(m_Geometry, joint.anchor2, kCrossShare * scale, debug_colors::kJointAnchor);
      // Shows the gap where the two anchors lie apart; where they coincide it has no length.
      AddLine(m_Geometry, joint.anchor1, joint.anchor2, debug_colors::kJointAnchor);
      for (int i = 0; i < joint.axisCount; ++i) {
        const Vec3 reach = joint.axes[i] * (kAxisShare * scale);
        AddLine(m_Geometry, joint.anchor1 - reach, joint.anchor1 + reach,
                i == 0 ? debug_colors::kJointAxis : debug_colors::kSteeringAxis);
      }
    }
  }

  const WorldView& m_Inspection;
  unsigned m_Views;
  std::vector<BodyView> m_Bodies;
  std::unordered_map<int, const BodyView*> m_ById;
  DebugGeometry m_Geometry;
};

}  // namespace

DebugColor IslandColor(int index) {
  // Island 9 gets entry 1. The index must not be negative, since the remainder would be too;
  // FillColor asks only for islands from 0 up.
  return kIslandPalette[index % debug_colors::kIslandPaletteSize];
}

DebugGeometry BuildDebugGeometry(const WorldView& inspection, unsigned views) {
  if (views == 0) return {};
  return GeometryBuilder(inspection, views).Build();
}
