#pragma once

#include "physics/collision/ContactInfo.h"
#include "physics/collision/PlacedShape.h"

// The steps of the box-box contact test.

// The face chosen as contact axis by the separating-axis test: a box (null when no face was
// chosen), one of its axes, and the separation along it (negative: penetration).
struct ReferenceFace {
  const PlacedShape* box = nullptr;
  int axis = 0;
  float separation = 0.0f;
};

// Tests the six face axes and the nine edge-edge axes; returns false when one of them separates
// the boxes. Only face axes are ever chosen as the contact axis.
bool SeparatingAxisTest(const PlacedShape& a, const PlacedShape& b, ReferenceFace& face);

// Contact points from the incident box's face that meets the reference face, walking the other
// box's face instead when the first walk yields nothing.
void FaceContact(ContactInfo* info, const PlacedShape& incident, const PlacedShape& reference,
                 int referenceAxis, float separation);

// Walks the edges of the incident box's face perpendicular to its axis incidentAxis inside the
// reference box and writes every point found into info.
void ClipIncidentFace(ContactInfo* info, const PlacedShape& incident, const PlacedShape& reference,
                      int incidentAxis, int referenceAxis, float separation);

// Zeroes every component strictly between -threshold and +threshold; no renormalisation.
void SnapSmallComponents(float vector[3], float threshold);
