// An input recording (--replay FILE) as anyone may hand one over: read, and if it is accepted,
// every frame it holds is within the ranges the reader promises.

#include <cstdlib>
#include <vector>

#include "demo/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  InputRecording recording;
  std::string error;
  if (!ReadInputRecording(bytes, recording, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::size_t expected = kInputRecordingHeaderBytes;
  if (recording.commands.size() != recording.frames.size()) std::abort();
  for (const std::vector<int>& commands : recording.commands) {
    if (commands.size() > kInputRecordingMaxCommands) std::abort();
    expected += kInputRecordingFrameBytes + 2 * commands.size();
  }
  if (expected != size) std::abort();
  // The version was read at offset 8; a version 1 recording never holds the pointer.
  const bool versionOne = data[8] == 1;
  for (const FrameInput& frame : recording.frames) {
    if (frame.leftButton > 1 || frame.rightButton > 1 || frame.middleButton > 1) std::abort();
    if (frame.keys >> static_cast<int>(platform::Key::Count)) std::abort();
    if (versionOne && frame.pointerHeld) std::abort();
  }
  return 0;
}
