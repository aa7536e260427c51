#pragma once

// The main window's pointer, which the first-person scene holds while it turns its view with the
// mouse: taken by a click in the view, given back by Escape, by the window losing focus, by the
// menu bar opening and by the scene ending. Without a main window (headless runs) nothing is
// ever held.
bool IsPointerHeld();
// Holds the pointer when the left button went down this frame over the client area; the last
// frame's button state is the caller's.
void HoldPointerOnClick(bool leftWasHeld, bool leftHeld);
void ReleasePointer();
