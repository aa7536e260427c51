#pragma once

// The scene variables other code reads: the layouts the menu sets and the ball the camera
// follows.

// The dominoes layout the next build uses: 2 rows, 3 curves, 4 triangle, anything else rings.
extern int DominoVariant;
// The dominoes ball's position, published every drawn frame; the orbit camera follows it while
// the dominoes scene runs.
extern float BallPosition[3];
// The destruction scene's layout, 1 to 5, set by its menu items.
extern int DestructionVariant;
