/*
 * Records three hand-made frames and two menu commands to a temporary file, then checks what the
 * reader makes of the bytes. SetUp writes the file and keeps its content in m_Bytes, so the
 * round-trip test reads the file itself while the version and damage tests alter copies of the
 * bytes. The offsets in those tests follow the record layout: a command count, the commands at two
 * bytes each, then the frame's fields. A change of the format has to be carried into them by hand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "demo/InputRecording.h"

namespace {

// Holds values that a narrow or wrongly signed field would spoil: a negative mouse position,
// movement and wheel, and a clock sixteen short of wrapping its 32 bits. Each call builds an equal
// list, so the tests can compare against a new one.
std::vector<FrameInput> SomeFrames() {
  std::vector<FrameInput> frames(3);
  frames[0].clockMs = 100000;
  frames[0].Hold(platform::Key::Up);
  frames[0].Hold(platform::Key::F12);
  frames[0].pointerHeld = true;
  frames[1].clockMs = 100016;
  frames[1].windowActive = false;
  frames[1].mouseX = -7;
  frames[1].mouseY = 479;
  frames[1].leftButton = 1;
  frames[1].deltaX = -12;
  frames[1].deltaY = 30;
  frames[2].clockMs = 0xFFFFFFF0u;
  frames[2].rightButton = 1;
  frames[2].middleButton = 1;
  frames[2].wheel = -240;
  return frames;
}

// Names the fields one by one, so a field added to FrameInput goes uncompared until it is added
// here.
bool SameFrame(const FrameInput& a, const FrameInput& b) {
  return a.clockMs == b.clockMs && a.windowActive == b.windowActive &&
         a.pointerHeld == b.pointerHeld && a.keys == b.keys && a.mouseX == b.mouseX &&
         a.mouseY == b.mouseY && a.leftButton == b.leftButton && a.rightButton == b.rightButton &&
         a.middleButton == b.middleButton && a.deltaX == b.deltaX && a.deltaY == b.deltaY &&
         a.wheel == b.wheel;
}

class InputRecordingTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time off each other's file.
    m_Path = (std::filesystem::temp_directory_path() /
              ("pellix-recording-" + std::to_string(::getpid()) + ".rec"))
                 .string();
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(m_Path, 6, 3));
    const std::vector<FrameInput> frames = SomeFrames();
    recorder.Add(frames[0]);
    // Commands added after frame 0 are stored ahead of frame 1 and read back in frame 1's list.
    recorder.AddCommand(40029);
    recorder.AddCommand(41001);
    recorder.Add(frames[1]);
    recorder.Add(frames[2]);
    ASSERT_TRUE(recorder.Finish());
    std::ifstream file(m_Path, std::ios::binary);
    m_Bytes.assign(std::istreambuf_iterator<char>(file), {});
  }
  void TearDown() override { std::filesystem::remove(m_Path); }

  std::string m_Path;
  std::vector<std::uint8_t> m_Bytes;
};

TEST_F(InputRecordingTest, WhatIsRecordedReadsBackFrameForFrame) {
  // The 4 is the two commands at two bytes each; the count byte that each frame carries is already
  // part of kInputRecordingFrameBytes.
  EXPECT_EQ(m_Bytes.size(), kInputRecordingHeaderBytes + 3 * kInputRecordingFrameBytes + 4);
  InputRecording read;
  std::string error;
  ASSERT_TRUE(LoadInputRecording(m_Path, read, error)) << error;
  EXPECT_EQ(read.startScene, 6);
  EXPECT_EQ(read.layout, 3);
  const std::vector<FrameInput> frames = SomeFrames();
  ASSERT_EQ(read.frames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(SameFrame(read.frames[i], frames[i])) << i;
  EXPECT_EQ(read.commands, (std::vector<std::vector<int>>{{}, {40029, 41001}, {}}))
      << "the commands carried out between frames 0 and 1";
}

// A recording made before the pointer's hold was kept: its frames never hold the pointer, and a
// frame of it that claims to is damage.
TEST_F(InputRecordingTest, AVersionOneRecordingReadsWithThePointerFree) {
  std::vector<std::uint8_t> bytes = m_Bytes;
  // Byte 8 holds the format version.
  bytes[8] = 1;
  // The flags lie behind frame 0's command count, one byte, and its clock, four bytes.
  const std::size_t frame0Flags = kInputRecordingHeaderBytes + 1 + 4;
  bytes[frame0Flags] = 1;
  InputRecording read;
  std::string error;
  ASSERT_TRUE(ReadInputRecording(bytes, read, error)) << error;
  ASSERT_EQ(read.frames.size(), 3u);
  EXPECT_FALSE(read.frames[0].pointerHeld);
  EXPECT_TRUE(read.frames[0].windowActive);
  EXPECT_FALSE(read.frames[1].windowActive);

  // The 1 bit is the active window and the 2 bit the held pointer, so 3 claims a hold that version
  // one cannot have.
  bytes[frame0Flags] = 3;
  EXPECT_FALSE(ReadInputRecording(bytes, read, error));
  EXPECT_NE(error.find("frame 0"), std::string::npos) << error;
}

// Each damage is refused with its reason, and the recording given in is left as it was.
TEST_F(InputRecordingTest, DamagedAndForeignFilesAreRefusedWithTheirReason) {
  const auto with = [this](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = m_Bytes;
    bytes[at] = value;
    return bytes;
  };
  // Frame 0 has no command: its record starts with the count 0; frame 1 starts with two.
  const std::size_t frame0 = kInputRecordingHeaderBytes + 1;
  // After frame 0's 36 bytes of fields come frame 1's count byte and its two commands of two bytes
  // each, which gives 36 + 1 + 4.
  const std::size_t frame1 = frame0 + 36 + 1 + 4;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not an input recording"},
      {"another file", std::vector<std::uint8_t>(m_Bytes.size(), 'x'), "not an input recording"},
      {"header cut short", {m_Bytes.begin(), m_Bytes.begin() + 12}, "cut short"},
      {"newer version", with(8, 3), "version 3"},
      {"last frame cut short", {m_Bytes.begin(), m_Bytes.end() - 1}, "frame 2"},
      {"a byte too many",
       [this] {
         std::vector<std::uint8_t> bytes = m_Bytes;
         bytes.push_back(0);
         return bytes;
       }(),
       "does not match"},
      {"frame count beyond the limit", with(23, 0xFF), "does not match"},
      {"window flag 4", with(frame0 + 4, 4), "frame 0"},
      {"a key beyond the last", with(frame0 + 12, 0x80), "frame 0"},
      {"left button 7", with(frame1 + 21, 7), "frame 1"},
      {"seventeen commands", with(frame0 - 1, 17), "frame 0"},
      {"command 0",
       [&] {
         // The first command's two bytes start four before frame1. Both are cleared, because 40029
         // is 0x9C5D and either byte left standing would still make a non-zero command.
         std::vector<std::uint8_t> bytes = with(frame1 - 4, 0);
         bytes[frame1 - 3] = 0;
         return bytes;
       }(),
       "frame 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InputRecording recording;
    // A mark that would be lost if the reader filled in the recording before it found the damage.
    recording.startScene = 42;
    std::string error;
    EXPECT_FALSE(ReadInputRecording(c.bytes, recording, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(recording.startScene, 42);
  }
  InputRecording recording;
  std::string error;
  EXPECT_FALSE(LoadInputRecording(m_Path + ".missing", recording, error));
  EXPECT_EQ(error, "cannot be opened");
}

}  // namespace
