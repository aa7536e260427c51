#pragma once

#include <vector>

#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/Window.h"

// A window class whose procedure records every message it receives.
struct RecordedMessage {
  platform::MessageKind kind;
  std::uintptr_t first;
  std::intptr_t second;
};

std::vector<RecordedMessage>& RecordedMessages();

// Registers the recording class once; returns its name.
const char* RecordingWindowClass();

// A menu with one popup "File" holding "Open" (101) and a popup "Recent" with "First" (102).
const platform::MenuDescription& TestMenu();

// Takes messages until the queue is empty, dispatching each; returns how many were taken.
int DrainMessages();
