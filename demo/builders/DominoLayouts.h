#pragma once

#include <vector>

// Where one domino stands: centre position and the turn angle a (the piece is turned by -a about
// the vertical axis).
struct DominoPlacement {
  float x, y, z, angle;
};

// A domino layout in build order, with the ball's start position.
struct DominoLayout {
  std::vector<DominoPlacement> pieces;
  float ballX, ballY, ballZ;
};

// Domino half-way up: standing on the ground box's top face.
constexpr float kDominoCentreHeight = (3.0f + 10.0f) / 2.0f;

// 2 rows, 3 curves, 4 triangle; every other value (0 at start-up included) rings.
DominoLayout MakeDominoLayout(int variant);

DominoLayout MakeRingsLayout();
DominoLayout MakeRowsLayout();
DominoLayout MakeCurvesLayout();
DominoLayout MakeTriangleLayout();
