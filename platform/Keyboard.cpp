/*
 * Tells whether a key is held from two sources: an array of injected states, which is asked first,
 * and SDL's keyboard state, reached through a translation from Key to scancode. SDL refreshes its
 * state as events are pumped, so without pumping the answer goes stale.
 */
#include "platform/Keyboard.h"

#include <SDL_keyboard.h>

#include <cctype>

namespace platform {

namespace {

constexpr int kKeyCount = static_cast<int>(Key::Count);

bool g_Injected[kKeyCount] = {};

SDL_Scancode ScancodeOf(Key key) {
  switch (key) {
    case Key::Left:
      return SDL_SCANCODE_LEFT;
    case Key::Right:
      return SDL_SCANCODE_RIGHT;
    case Key::Up:
      return SDL_SCANCODE_UP;
    case Key::Down:
      return SDL_SCANCODE_DOWN;
    case Key::Space:
      return SDL_SCANCODE_SPACE;
    case Key::Escape:
      return SDL_SCANCODE_ESCAPE;
    case Key::Tab:
      return SDL_SCANCODE_TAB;
    case Key::Enter:
      return SDL_SCANCODE_RETURN;
    case Key::Insert:
      return SDL_SCANCODE_INSERT;
    case Key::Delete:
      return SDL_SCANCODE_DELETE;
    case Key::Add:
      return SDL_SCANCODE_KP_PLUS;
    case Key::Subtract:
      return SDL_SCANCODE_KP_MINUS;
    default:
      break;
  }
  // Works because both Key and SDL number A to Z consecutively: Key::C gives 2, and SDL_SCANCODE_A
  // + 2 is SDL_SCANCODE_C. Inserting a key between the letters would break this.
  int letter = static_cast<int>(key) - static_cast<int>(Key::A);
  if (letter >= 0 && letter < 26) return static_cast<SDL_Scancode>(SDL_SCANCODE_A + letter);
  // SDL numbers F1 to F12 consecutively.
  int function = static_cast<int>(key) - static_cast<int>(Key::F1);
  if (function >= 0 && function < 12) return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + function);
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

// Expects a letter from A to Z in either case, as the offset is not checked: 'c' becomes 'C',
// offset 2, Key::C. The cast keeps toupper defined where char is signed and negative.
Key LetterKey(char letter) {
  int offset = std::toupper(static_cast<unsigned char>(letter)) - 'A';
  return static_cast<Key>(static_cast<int>(Key::A) + offset);
}

bool IsKeyHeld(Key key) {
  int index = static_cast<int>(key);
  // Also turns away Key::Count, which would index one past the injected array.
  if (index < 0 || index >= kKeyCount) return false;
  if (g_Injected[index]) return true;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  SDL_Scancode scancode = ScancodeOf(key);
  return scancode != SDL_SCANCODE_UNKNOWN && scancode < count && state[scancode] != 0;
}

// An injected state lasts until it is set to false or cleared; false does not hide a key that SDL
// reports as held.
void InjectKeyState(Key key, bool held) {
  int index = static_cast<int>(key);
  if (index >= 0 && index < kKeyCount) g_Injected[index] = held;
}

void ClearInjectedKeys() {
  for (bool& held : g_Injected) held = false;
}

}  // namespace platform
