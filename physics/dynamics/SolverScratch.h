#pragma once

#include <vector>

#include "physics/dynamics/PackedRows.h"

class RigidBody;

// Working storage of a solve. The islands of a solver are solved one at a time, so they share
// it, and it is kept from step to step: once a world has settled its solves allocate nothing.
struct SolverScratch {
  PackedRows rows;                // the rows of the island being solved, as the sweeps read them
  std::vector<float> velocities;  // velocity change per unit time of each body slot
  std::vector<RigidBody*> slotBodies;  // the body of each slot, slot / 6
  std::vector<float> teamDeltas;       // per thread of a coloured sweep: its largest |delta|
};
