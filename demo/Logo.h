#pragma once

// Draws the logo in the top right corner of the overlay (the logo texture is bound).
void DrawLogo();
