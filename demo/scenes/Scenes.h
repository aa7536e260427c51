#pragma once

#include "demo/DemoScene.h"

// Each scene file defines its callbacks under one of these names; the scene's row in
// demo/SceneDescriptors.cpp puts them in the table (a name no row uses needs no definition).
extern const DemoScene kDominoesCallbacks;
extern const DemoScene kGearsCallbacks;
extern const DemoScene kBridgeCallbacks;
extern const DemoScene kStressTestCallbacks;
extern const DemoScene kDestructionCallbacks;
extern const DemoScene kSquashCallbacks;
extern const DemoScene kChainCallbacks;
extern const DemoScene kCarCallbacks;
extern const DemoScene kConvexCallbacks;

// The dominoes layout the next build uses: 2 rows, 3 curves, 4 triangle, anything else rings.
extern int DominoVariant;
// The dominoes ball's position, published every drawn frame; the orbit camera follows it while
// the dominoes scene runs.
extern float BallPosition[3];
// The destruction scene's layout, 1 to 5, set by its menu items.
extern int DestructionVariant;
