#include <algorithm>
#include <cmath>

#include "physics/collision/BoxBox.h"
#include "physics/collision/ContactInfoWriting.h"

namespace {

// Start of the searches for the shortest entry and exit lengths along an edge.
constexpr float kUnreachedLength = 100000.0f;

float SignOf(float value) {
  return value < 0.0f ? -1.0f : 1.0f;
}

// A corner or crossing point of the walk, in the reference box's frame (coordinates along its
// axes, relative to its centre), with how far it lies outside the box along each axis.
struct WalkPoint {
  Vec3 q;
  Vec3 clampDelta;  // clamp(q, -h, h) - q per axis; all zero when inside
  bool inside = false;
};

WalkPoint Classify(const Vec3& q, const float* half) {
  WalkPoint point;
  point.q = q;
  for (int b = 0; b < 3; ++b) {
    point.clampDelta[b] = std::min(std::max(q[b], -half[b]), half[b]) - q[b];
  }
  point.inside =
      point.clampDelta.x == 0.0f && point.clampDelta.y == 0.0f && point.clampDelta.z == 0.0f;
  return point;
}

bool IsInside(const Vec3& q, const float* half) {
  return Classify(q, half).inside;
}

// The incident box seen from the reference box.
struct ClipFrame {
  const PlacedShape* reference;
  const float* hX;    // incident half extents
  const float* hY;    // reference half extents
  int r;              // reference axis
  Vec3 m[3];          // m[a][b] = xa . yb: incident axis a in reference coordinates
  Vec3 centreOffset;  // pY - pX in reference coordinates
  float sigma;        // -1 when the incident box lies on the positive side of yr, else +1
  float corner[3];    // which side of each incident axis faces the reference box
};

ClipFrame MakeFrame(const PlacedShape& incident, const PlacedShape& reference, int r) {
  ClipFrame frame;
  frame.reference = &reference;
  frame.hX = incident.halfExtents;
  frame.hY = reference.halfExtents;
  frame.r = r;
  const Vec3 apart = reference.position - incident.position;
  for (int b = 0; b < 3; ++b) frame.centreOffset[b] = Dot(reference.axes[b], apart);
  frame.sigma = SignOf(frame.centreOffset[r]);
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) frame.m[a][b] = Dot(incident.axes[a], reference.axes[b]);
    frame.corner[a] = frame.sigma * SignOf(frame.m[a][r]);
  }
  return frame;
}

void Emit(ContactInfo* info, const ClipFrame& frame, const Vec3& q, bool noFriction) {
  const PlacedShape& y = *frame.reference;
  const Vec3 world = y.position + y.axes[0] * q[0] + y.axes[1] * q[1] + y.axes[2] * q[2];
  AppendContactPoint(info, world, std::fabs(q[frame.r]) - frame.hY[frame.r], noFriction);
}

// Shortest |(step_b + deltaSign * clampDelta_b) / direction_b| over the axes b along which the
// edge moves and the point lies outside the reference box: how far along the edge the point is
// from the box's boundary.
float ShortestCrossing(const Vec3& direction, const Vec3& step, const Vec3& clampDelta,
                       float deltaSign) {
  float shortest = kUnreachedLength;
  for (int b = 0; b < 3; ++b) {
    if (direction[b] == 0.0f || clampDelta[b] == 0.0f) continue;
    const float length = std::fabs((step[b] + deltaSign * clampDelta[b]) / direction[b]);
    if (length <= shortest) shortest = length;
  }
  return shortest;
}

// One edge of the incident face, in reference coordinates.
struct Edge {
  Vec3 direction;  // the incident axis it runs along
  float sign;      // which way along that axis it is walked
  float length;
  Vec3 step;  // from its first corner to its second
};

// The edge from previous to next: its inside end and the points where it enters or leaves the
// reference box.
void WalkEdge(ContactInfo* info, const ClipFrame& frame, const WalkPoint& previous,
              const WalkPoint& next, const Edge& edge) {
  if (next.inside) Emit(info, frame, next.q, false);
  if (!previous.inside) {
    const float entry = ShortestCrossing(edge.direction, edge.step, previous.clampDelta, -1.0f);
    if (entry < edge.length) {
      const Vec3 entryPoint = next.q - edge.direction * (edge.sign * entry);
      if (next.inside || IsInside(entryPoint, frame.hY)) Emit(info, frame, entryPoint, true);
    }
  }
  if (!next.inside) {
    const float exit = ShortestCrossing(edge.direction, edge.step, next.clampDelta, 1.0f);
    if (exit < edge.length) {
      const Vec3 exitPoint = previous.q + edge.direction * (edge.sign * exit);
      if (previous.inside || IsInside(exitPoint, frame.hY)) Emit(info, frame, exitPoint, true);
    }
  }
}

}  // namespace

void ClipIncidentFace(ContactInfo* info, const PlacedShape& incident, const PlacedShape& reference,
                      int k, int r, float separation) {
  const ClipFrame frame = MakeFrame(incident, reference, r);
  // The incident corner deepest on the side of the reference box that faces the incident box.
  Vec3 start;
  start[r] = -frame.sigma * (frame.hY[r] + separation);
  for (int b : {(r + 1) % 3, (r + 2) % 3}) {
    start[b] = -frame.centreOffset[b];
    for (int a = 0; a < 3; ++a) start[b] += frame.corner[a] * frame.hX[a] * frame.m[a][b];
  }
  WalkPoint previous = Classify(start, frame.hY);
  // The start lies on the reference face by construction, whatever its depth.
  previous.clampDelta[r] = 0.0f;
  previous.inside =
      previous.clampDelta[(r + 1) % 3] == 0.0f && previous.clampDelta[(r + 2) % 3] == 0.0f;

  info->pointCount = 0;
  const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
  const int edgeAxes[4] = {k1, k2, k1, k2};
  const float edgeSigns[4] = {-frame.corner[k1], -frame.corner[k2], frame.corner[k1],
                              frame.corner[k2]};
  for (int e = 0; e < 4; ++e) {
    const int a = edgeAxes[e];
    Edge edge{frame.m[a], edgeSigns[e], 2.0f * frame.hX[a], Vec3()};
    edge.step = edge.direction * (edge.sign * edge.length);
    const WalkPoint next = Classify(previous.q + edge.step, frame.hY);
    WalkEdge(info, frame, previous, next, edge);
    previous = next;
  }
  SetNormalAndTangents(info, reference.axes[r] * -frame.sigma, reference.axes[(r + 1) % 3],
                       reference.axes[(r + 2) % 3]);
}

void FaceContact(ContactInfo* info, const PlacedShape& incident, const PlacedShape& reference,
                 int referenceAxis, float separation) {
  BeginContact(info, incident.shape, reference.shape);
  // The incident axis most parallel to the reference axis; its face meets the reference face.
  const Vec3& referenceDirection = reference.axes[referenceAxis];
  float m[3];
  for (int a = 0; a < 3; ++a) m[a] = std::fabs(Dot(incident.axes[a], referenceDirection));
  int incidentAxis = 2;
  if (m[0] >= m[1] && m[0] >= m[2]) {
    incidentAxis = 0;
  } else if (m[2] <= m[1]) {
    incidentAxis = 1;
  }
  ClipIncidentFace(info, incident, reference, incidentAxis, referenceAxis, separation);
  if (info->pointCount != 0) return;
  // The incident face lies wholly outside the reference box (a small box on a large one chose
  // its own face): walk the reference box's face inside the incident box instead.
  BeginContact(info, reference.shape, incident.shape);
  ClipIncidentFace(info, reference, incident, referenceAxis, incidentAxis, separation);
}
