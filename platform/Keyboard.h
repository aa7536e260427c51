#pragma once

namespace platform {

// The keys the engine tests, in our own numbering.
enum class Key {
  Left,
  Right,
  Up,
  Down,
  Space,
  Escape,
  Tab,
  Enter,
  Insert,
  Delete,
  Add,
  Subtract,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// The key for an upper- or lower-case letter.
Key LetterKey(char letter);

// Whether the key is held now, in the system's keyboard state or by injection.
bool IsKeyHeld(Key key);

// Tests hold keys without a keyboard (under SDL's offscreen driver pushed key events do not reach
// the keyboard state). A key counts as held while it is held either way.
void InjectKeyState(Key key, bool held);
void ClearInjectedKeys();

}  // namespace platform
