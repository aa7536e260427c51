/*
 * Keeps one first-in, first-out message queue for the whole program. Posted messages wait in it
 * until TakeMessage removes them, and DispatchMessage hands them to the window's procedure by way
 * of SendMessage, which can also be called directly to skip the queue. Nothing here locks, so the
 * calls belong on one thread.
 */
#include <SDL_events.h>

#include <algorithm>
#include <deque>

#include "platform/EventListeners.h"
#include "platform/Messages.h"
#include "platform/Window.h"

namespace platform {

namespace {

std::deque<Message>& Queue() {
  // Never destroyed: windows may still be destroyed while the program exits.
  static auto* queue = new std::deque<Message>();
  return *queue;
}

// Only the latest of these matters, so a pending one is replaced rather than queued again.
bool IsCoalesced(MessageKind kind) {
  return kind == MessageKind::MouseMove || kind == MessageKind::Size || kind == MessageKind::Move;
}

}  // namespace

bool TakeMessage(Message& message) {
  // Pumping comes first, so messages that the new events cause can be taken in this same call.
  PumpEvents();
  if (Queue().empty()) return false;
  message = Queue().front();
  Queue().pop_front();
  return true;
}

void WaitForMessage(int timeoutMs) {
  if (!Queue().empty() || timeoutMs <= 0) return;
  // With a null event SDL leaves what arrived in its own queue, where the next pump finds it.
  SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void PostMessage(Window* window, MessageKind kind, std::uintptr_t first, std::intptr_t second) {
  Message message{window, kind, first, second};
  if (IsCoalesced(kind)) {
    auto pending = std::find_if(Queue().begin(), Queue().end(), [&](const Message& queued) {
      return queued.window == window && queued.kind == kind;
    });
    // The new message takes over the old one's place: after a move, a command and another move,
    // the newer position is delivered ahead of the command.
    if (pending != Queue().end()) {
      *pending = message;
      return;
    }
  }
  Queue().push_back(message);
}

void PostQuitMessage(int exitCode) {
  PostMessage(nullptr, MessageKind::Quit, static_cast<std::uintptr_t>(exitCode), 0);
}

std::intptr_t DispatchMessage(const Message& message) {
  return SendMessage(message.window, message.kind, message.first, message.second);
}

std::intptr_t SendMessage(Window* window, MessageKind kind, std::uintptr_t first,
                          std::intptr_t second) {
  // Quit is posted with a null window and ends here, so a message loop must check for it itself.
  if (window == nullptr || window->GetProcedure() == nullptr) return 0;
  return window->GetProcedure()(window, kind, first, second);
}

std::intptr_t DefaultWindowProcedure(Window*, MessageKind, std::uintptr_t, std::intptr_t) {
  return 0;
}

// Queued messages hold plain window pointers, so this must run before a window is freed.
void DiscardMessagesOf(Window* window) {
  auto& queue = Queue();
  queue.erase(std::remove_if(queue.begin(), queue.end(),
                             [&](const Message& message) { return message.window == window; }),
              queue.end());
}

}  // namespace platform
