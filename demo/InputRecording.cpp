/*
 * Turns a session's input into a little-endian byte stream and back. Reading checks the header,
 * then takes each frame as its command list followed by its input, and rejects values that the
 * format does not allow. Writing runs the other way: Open puts down a header with a zero frame
 * count, AddCommand gathers commands until the next Add writes them in front of its frame, and
 * Finish goes back to fill in the count. The field order in ReadFrame and Add must stay the same,
 * since nothing in the file marks the fields.
 */
#include "demo/InputRecording.h"

#include <cstring>
#include <fstream>

#include "kernel/ByteReader.h"

namespace {

// The closing zero is one of the eight bytes written and compared. With four 32-bit numbers after
// them the header comes to 24 bytes.
const char kMagic[8] = {'P', 'X', 'I', 'N', 'P', 'U', 'T', '\0'};
constexpr std::uint32_t kVersion = 2;
// The window flags of a frame.
constexpr std::uint8_t kWindowActive = 1;
constexpr std::uint8_t kPointerHeld = 2;
// Reading more than this is no recording either.
constexpr std::size_t kLargestFile =
    kInputRecordingHeaderBytes +
    kInputRecordingMaxFrames * (kInputRecordingFrameBytes + 2 * kInputRecordingMaxCommands);

bool ReadFlag(ByteReader& reader, unsigned char& flag) {
  std::uint8_t value = 0;
  if (!reader.ReadU8(value) || value > 1) return false;
  flag = value;
  return true;
}

bool ReadKeys(ByteReader& reader, std::uint64_t& keys) {
  std::uint32_t low = 0, high = 0;
  if (!reader.ReadU32(low) || !reader.ReadU32(high)) return false;
  keys = (static_cast<std::uint64_t>(high) << 32) | low;
  constexpr int kKeys = static_cast<int>(platform::Key::Count);
  // The width test comes first because shifting a 64-bit value by 64 or more is undefined. With 40
  // keys, for example, a set bit 40 leaves 1 after the shift and the frame is refused.
  return kKeys >= 64 || (keys >> kKeys) == 0;
}

bool ReadCommands(ByteReader& reader, std::vector<int>& commands) {
  std::uint8_t count = 0;
  if (!reader.ReadU8(count) || count > kInputRecordingMaxCommands) return false;
  for (std::uint8_t i = 0; i < count; ++i) {
    std::uint16_t id = 0;
    if (!reader.ReadU16(id) || id == 0) return false;
    commands.push_back(id);
  }
  return true;
}

bool ReadWindowFlags(ByteReader& reader, std::uint32_t version, FrameInput& frame) {
  std::uint8_t flags = 0;
  // The version decides which bits are legal: a flags byte of 2 is a held pointer in version 2 and
  // an error in version 1.
  const std::uint8_t known = version == 1 ? kWindowActive : kWindowActive | kPointerHeld;
  if (!reader.ReadU8(flags) || (flags & ~known) != 0) return false;
  frame.windowActive = (flags & kWindowActive) != 0;
  frame.pointerHeld = (flags & kPointerHeld) != 0;
  return true;
}

bool ReadFrame(ByteReader& reader, std::uint32_t version, FrameInput& frame) {
  if (!reader.ReadU32(frame.clockMs) || !ReadWindowFlags(reader, version, frame)) return false;
  return ReadKeys(reader, frame.keys) && reader.ReadS32(frame.mouseX) &&
         reader.ReadS32(frame.mouseY) && ReadFlag(reader, frame.leftButton) &&
         ReadFlag(reader, frame.rightButton) && ReadFlag(reader, frame.middleButton) &&
         reader.ReadS32(frame.deltaX) && reader.ReadS32(frame.deltaY) &&
         reader.ReadS32(frame.wheel);
}

void PutU8(std::vector<std::uint8_t>& out, std::uint8_t value) {
  out.push_back(value);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Copies the bits unchanged, so -1 goes out as four bytes of 255.
void PutS32(std::vector<std::uint8_t>& out, std::int32_t value) {
  std::uint32_t raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  PutU32(out, raw);
}

}  // namespace

bool ReadInputRecording(const std::vector<std::uint8_t>& bytes, InputRecording& recording,
                        std::string& error) {
  ByteReader reader(bytes);
  std::uint8_t magic[sizeof kMagic];
  if (!reader.ReadBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    error = "not an input recording";
    return false;
  }
  std::uint32_t version = 0, count = 0;
  std::int32_t scene = 0, layout = 0;
  if (!reader.ReadU32(version) || !reader.ReadS32(scene) || !reader.ReadS32(layout) ||
      !reader.ReadU32(count)) {
    error = "the recording is cut short";
    return false;
  }
  if (version != 1 && version != kVersion) {
    error = "recording version " + std::to_string(version) + " is not 1 or 2";
    return false;
  }
  // Checked before the resizes below, so a false count cannot ask for far more memory than the
  // file's size warrants. It is a lower bound only: 3 frames need at least 111 bytes, and their
  // commands add to that. The AtEnd test after the loop catches what is left over.
  if (count > kInputRecordingMaxFrames ||
      reader.Remaining() < static_cast<std::size_t>(count) * kInputRecordingFrameBytes) {
    error = "the frame count " + std::to_string(count) + " does not match the file's size";
    return false;
  }
  // Everything is read into a local, so the caller's recording stays as it was when a frame fails
  // halfway.
  InputRecording read;
  read.startScene = scene;
  read.layout = layout;
  read.frames.resize(count);
  read.commands.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!ReadCommands(reader, read.commands[i]) || !ReadFrame(reader, version, read.frames[i])) {
      error = "frame " + std::to_string(i) + " is cut short or holds a value out of range";
      return false;
    }
  }
  if (!reader.AtEnd()) {
    error = "the frame count " + std::to_string(count) + " does not match the file's size";
    return false;
  }
  recording = std::move(read);
  return true;
}

bool LoadInputRecording(const std::string& path, InputRecording& recording, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be opened";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  char chunk[65536];
  // The last read usually falls short and fails, yet its bytes still count, hence the gcount test.
  // A file of 70000 bytes arrives as 65536, then 4464, then an empty read that ends the loop.
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
    // Testing after each chunk stops an oversized file early, at most one chunk past the limit.
    if (bytes.size() > kLargestFile) {
      error = "is too large for an input recording";
      return false;
    }
  }
  return ReadInputRecording(bytes, recording, error);
}

// Closes the file without filling in the count; only Finish does that.
InputRecorder::~InputRecorder() {
  if (m_File) std::fclose(m_File);
}

bool InputRecorder::Open(const std::string& path, int startScene, int layout) {
  m_File = std::fopen(path.c_str(), "wb");
  if (!m_File) return false;
  std::vector<std::uint8_t> header(kMagic, kMagic + sizeof kMagic);
  PutU32(header, kVersion);
  PutS32(header, startScene);
  PutS32(header, layout);
  // A placeholder for the frame count. If the session ends without Finish it stays 0, and the
  // reader then refuses the frames as trailing bytes.
  PutU32(header, 0);
  // A failed header write does not change the result of Open; it is remembered and makes Finish
  // return false.
  m_Failed = std::fwrite(header.data(), 1, header.size(), m_File) != header.size();
  return true;
}

void InputRecorder::AddCommand(int command) {
  if (m_Commands.size() < kInputRecordingMaxCommands) m_Commands.push_back(command);
}

void InputRecorder::Add(const FrameInput& input) {
  if (!m_File || m_Frames >= kInputRecordingMaxFrames) {
    m_Failed = true;
    return;
  }
  std::vector<std::uint8_t> frame;
  // The count fits its byte because AddCommand stops at 16. Each identifier follows low byte
  // first: 40008 is written as 72, 156.
  PutU8(frame, static_cast<std::uint8_t>(m_Commands.size()));
  for (int command : m_Commands) {
    PutU8(frame, static_cast<std::uint8_t>(command));
    PutU8(frame, static_cast<std::uint8_t>(command >> 8));
  }
  m_Commands.clear();
  PutU32(frame, input.clockMs);
  PutU8(frame, static_cast<std::uint8_t>((input.windowActive ? kWindowActive : 0) |
                                         (input.pointerHeld ? kPointerHeld : 0)));
  PutU32(frame, static_cast<std::uint32_t>(input.keys));
  PutU32(frame, static_cast<std::uint32_t>(input.keys >> 32));
  PutS32(frame, input.mouseX);
  PutS32(frame, input.mouseY);
  PutU8(frame, input.leftButton ? 1 : 0);
  PutU8(frame, input.rightButton ? 1 : 0);
  PutU8(frame, input.middleButton ? 1 : 0);
  PutS32(frame, input.deltaX);
  PutS32(frame, input.deltaY);
  PutS32(frame, input.wheel);
  if (std::fwrite(frame.data(), 1, frame.size(), m_File) != frame.size()) m_Failed = true;
  ++m_Frames;
}

bool InputRecorder::Finish() {
  if (!m_File) return false;
  std::vector<std::uint8_t> count;
  PutU32(count, m_Frames);
  // The count is the header's last field, so it starts at byte 24 - 4 = 20.
  const bool written = std::fseek(m_File, kInputRecordingHeaderBytes - 4, SEEK_SET) == 0 &&
                       std::fwrite(count.data(), 1, count.size(), m_File) == count.size();
  // Closing flushes what is still buffered, so its result matters as much as that of the writes.
  // It happens even after a failed write, and clearing m_File keeps the destructor from closing
  // the file twice.
  const bool closed = std::fclose(m_File) == 0;
  m_File = nullptr;
  return written && closed && !m_Failed;
}
