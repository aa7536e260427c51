/*
 * Supplies the window tests with a class whose procedure appends each message to one shared list,
 * a small nested menu and a loop that empties the message queue. The list lives for the whole
 * process, so a test clears it before it counts.
 */
#include "PlatformTestWindow.h"

std::vector<RecordedMessage>& RecordedMessages() {
  static std::vector<RecordedMessage> messages;
  return messages;
}

namespace {

std::intptr_t RecordingProcedure(platform::Window*, platform::MessageKind kind,
                                 std::uintptr_t first, std::intptr_t second) {
  RecordedMessages().push_back({kind, first, second});
  return 0;
}

}  // namespace

const char* RecordingWindowClass() {
  static const char* name = "Recording Test Window";
  platform::WindowClass windowClass;
  windowClass.name = name;
  windowClass.procedure = RecordingProcedure;
  // Each call attempts the registration again; a repeated one is refused and the first class
  // stays, so callers need not keep track.
  platform::RegisterWindowClass(windowClass);
  return name;
}

const platform::MenuDescription& TestMenu() {
  static const platform::MenuDescription menu{
      {{"File", 0, {{"Open", 101, {}}, {"Recent", 0, {{"First", 102, {}}}}}},
       {"Edit", 0, {{"Undo", 201, {}}}}}};
  return menu;
}

int DrainMessages() {
  int count = 0;
  platform::Message message;
  while (platform::TakeMessage(message)) {
    platform::DispatchMessage(message);
    ++count;
  }
  return count;
}
