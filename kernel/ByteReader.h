#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Bounds-checked reading over a file held in memory, little-endian unless a read says otherwise:
// every read reports whether the bytes were there, so a truncated file can never make a decoder
// read past its buffer.
class ByteReader {
 public:
  explicit ByteReader(const std::vector<std::uint8_t>& bytes)
      : ByteReader(bytes.data(), bytes.size()) {}
  ByteReader(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}

  bool AtEnd() const { return m_Position == m_Size; }
  std::size_t Position() const { return m_Position; }
  std::size_t Remaining() const { return m_Size - m_Position; }
  std::size_t Size() const { return m_Size; }

  bool Seek(std::size_t position) {
    if (position > m_Size) return false;
    m_Position = position;
    return true;
  }
  bool Skip(std::size_t count) { return count <= Remaining() && Seek(m_Position + count); }

  bool ReadU8(std::uint8_t& value) {
    if (Remaining() < 1) return false;
    value = m_Data[m_Position++];
    return true;
  }
  bool ReadU16(std::uint16_t& value) {
    if (Remaining() < 2) return false;
    value = static_cast<std::uint16_t>(m_Data[m_Position] | (m_Data[m_Position + 1] << 8));
    m_Position += 2;
    return true;
  }
  bool ReadU32(std::uint32_t& value) {
    if (Remaining() < 4) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | m_Data[m_Position + i];
    m_Position += 4;
    return true;
  }
  // An unsigned number stored most significant byte first in byteCount (at most 4) bytes.
  bool ReadBigEndian(int byteCount, std::uint32_t& value) {
    if (Remaining() < static_cast<std::size_t>(byteCount)) return false;
    value = 0;
    for (int i = 0; i < byteCount; ++i) value = (value << 8) | m_Data[m_Position++];
    return true;
  }
  bool ReadS32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!ReadU32(raw)) return false;
    std::memcpy(&value, &raw, sizeof value);
    return true;
  }
  bool ReadBytes(std::uint8_t* out, std::size_t count) {
    if (Remaining() < count) return false;
    std::memcpy(out, m_Data + m_Position, count);
    m_Position += count;
    return true;
  }
  // The next count bytes without copying them, or null when the file ends before.
  const std::uint8_t* Take(std::size_t count) {
    if (Remaining() < count) return nullptr;
    const std::uint8_t* start = m_Data + m_Position;
    m_Position += count;
    return start;
  }
  // A reader over the next count bytes, which this reader then skips.
  bool Split(std::size_t count, ByteReader& part) {
    if (Remaining() < count) return false;
    part = ByteReader(m_Data + m_Position, count);
    m_Position += count;
    return true;
  }

 private:
  const std::uint8_t* m_Data;
  std::size_t m_Size;
  std::size_t m_Position = 0;
};

// Reads a whole file; false when it cannot be opened or read, or is larger than the engine's
// sanity limit for the files it reads.
bool ReadFileBytes(const std::string& fileName, std::vector<std::uint8_t>& bytes);
