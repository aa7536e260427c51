#pragma once

#include "demo/DemoScene.h"

// The scenes built so far, for the scene table.
extern const DemoScene kDominoesCallbacks;
extern const DemoScene kBridgeCallbacks;
extern const DemoScene kDestructionCallbacks;

// The dominoes layout the next build uses: 2 rows, 3 curves, 4 triangle, anything else rings.
extern int DominoVariant;
// The dominoes ball's position, published every drawn frame; the orbit camera follows it while
// the dominoes scene runs.
extern float BallPosition[3];
// The destruction scene's layout, 1 to 5, set by its menu items.
extern int DestructionVariant;
