#pragma once

#include <cstdint>

namespace platform {

class Window;

// Our window messages. The two parameters carry what the engine reads from them:
//   Size       second = client width | client height << 16 (0 x 0 while minimised)
//   Move       second = client x | client y << 16 (screen position of the client area)
//   Activate   first = kInactive, kActive or kClickActive, | kMinimisedFlag while minimised
//   MouseMove  second = x | y << 16, client pixels from the top left corner
//   Command    first = command or control identifier (low 16 bits)
//   Quit       first = exit code
enum class MessageKind {
  Quit,
  Close,
  Destroy,
  Size,
  Move,
  Activate,
  MouseMove,
  Command,
  InitDialog
};

enum ActivationState : std::uintptr_t { kInactive = 0, kActive = 1, kClickActive = 2 };
constexpr std::uintptr_t kMinimisedFlag = 1u << 16;

inline std::uint32_t LowWord(std::uintptr_t value) {
  return value & 0xFFFFu;
}
inline std::uint32_t HighWord(std::uintptr_t value) {
  return (value >> 16) & 0xFFFFu;
}
inline std::intptr_t MakeLong(std::uint32_t low, std::uint32_t high) {
  return static_cast<std::intptr_t>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}

struct Message {
  Window* window = nullptr;
  MessageKind kind = MessageKind::Quit;
  std::uintptr_t first = 0;
  std::intptr_t second = 0;
};

using WindowProc = std::intptr_t (*)(Window* window, MessageKind kind, std::uintptr_t first,
                                     std::intptr_t second);

// Takes the platform's pending events into the queue, then removes the oldest message. False when
// the queue is empty.
bool TakeMessage(Message& message);
// Returns at once when a message is waiting, else when the system delivers an event or after
// timeoutMs milliseconds: an idle loop sleeps instead of spinning.
void WaitForMessage(int timeoutMs);
// Queues a message. Mouse moves, sizes and moves of one window replace a pending one of the same
// kind, as a window system coalesces them.
void PostMessage(Window* window, MessageKind kind, std::uintptr_t first, std::intptr_t second);
void PostQuitMessage(int exitCode);
// Calls the window's procedure with the message (a Quit message has no window: nothing happens).
std::intptr_t DispatchMessage(const Message& message);
// Calls the window's procedure at once, bypassing the queue.
std::intptr_t SendMessage(Window* window, MessageKind kind, std::uintptr_t first,
                          std::intptr_t second);
// What a window does with a message nobody handled: nothing.
std::intptr_t DefaultWindowProcedure(Window* window, MessageKind kind, std::uintptr_t first,
                                     std::intptr_t second);
// Drops the queued messages of a window (Window::Destroy does so).
void DiscardMessagesOf(Window* window);

}  // namespace platform
