/*
 * Publishes the mouse record through a global pointer while it exists.
 */
#include "input/InputState.h"

InputState* g_InputState = nullptr;

InputState::InputState() {
  g_InputState = this;
}

InputState::~InputState() {
  g_InputState = nullptr;
}
