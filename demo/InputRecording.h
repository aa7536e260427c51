#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "demo/FrameInput.h"

// A recorded session's input, frame by frame, and the scene it started in. The file:
//   "PXINPUT" and a zero byte, u32 version (2), s32 start scene, s32 layout (0 for none),
//   u32 frame count, then per frame: u8 count and u16 identifiers of the menu commands carried
//   out since the frame before (at most 16, none 0), u32 clock (ms), u8 window flags (bit 0
//   window active, bit 1 pointer held, no other bit), u64 keys held (bit k: key k, no bit beyond
//   the last key), s32 mouse x, s32 mouse y, u8 left, right and middle buttons (0 or 1), s32 dx,
//   s32 dy, s32 wheel.
// All numbers little-endian. Version 1 files, whose window flags are only 0 or 1 (they never hold
// the pointer), are read as well.
struct InputRecording {
  int startScene = 0;
  int layout = 0;
  std::vector<FrameInput> frames;
  // Per frame, the menu commands carried out between the frame before and it.
  std::vector<std::vector<int>> commands;
};

constexpr std::size_t kInputRecordingHeaderBytes = 24;
// A frame without commands; each command adds two.
constexpr std::size_t kInputRecordingFrameBytes = 37;
constexpr std::size_t kInputRecordingMaxCommands = 16;
// About fifty hours at sixty frames a second: a larger count is no recording of ours.
constexpr std::uint32_t kInputRecordingMaxFrames = 10000000;

// Reads a recording from the file's bytes; false with the reason in error when the bytes are not
// one (another file, a newer version, cut short, trailing bytes, values out of range).
bool ReadInputRecording(const std::vector<std::uint8_t>& bytes, InputRecording& recording,
                        std::string& error);
// Reads the file; false with the reason when it cannot be read or is not a recording.
bool LoadInputRecording(const std::string& path, InputRecording& recording, std::string& error);

// Writes a recording as the session runs: the header first, each frame as it is drawn, the frame
// count when the session ends.
class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // False when the file cannot be created.
  bool Open(const std::string& path, int startScene, int layout);
  // A menu command carried out before the next frame (the commands beyond 16 of one frame are
  // dropped: no person chooses that many between two frames).
  void AddCommand(int command);
  void Add(const FrameInput& input);
  // Writes the frame count and closes the file; false when a write failed along the way.
  bool Finish();

 private:
  std::FILE* m_File = nullptr;
  std::uint32_t m_Frames = 0;
  std::vector<int> m_Commands;
  bool m_Failed = false;
};
