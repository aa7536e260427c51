#pragma once

struct PlacedShape;

// Bounding-sphere pretest of two shapes; spheres that just touch count as overlapping.
bool BoundsOverlap(const PlacedShape& first, const PlacedShape& second);
