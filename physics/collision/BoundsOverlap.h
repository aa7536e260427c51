#pragma once

class BodyShape;

// Bounding-sphere pretest of two shapes; spheres that just touch count as overlapping.
bool BoundsOverlap(const BodyShape* first, const BodyShape* second);
