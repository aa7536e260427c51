#include "demo/scenes/Scenes.h"

// Both start at 0: the first dominoes build at start-up lays out the rings.
int DominoVariant = 0;
int DestructionVariant = 0;
