#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Vertex memory of the device: filled once between Lock and Unlock, then drawn from.
class DeviceVertexBuffer {
 public:
  explicit DeviceVertexBuffer(std::size_t bytes) : m_Bytes(bytes) {}

  std::uint8_t* Lock() { return m_Bytes.data(); }
  void Unlock() {}
  const std::uint8_t* Data() const { return m_Bytes.data(); }
  std::size_t Size() const { return m_Bytes.size(); }

 private:
  std::vector<std::uint8_t> m_Bytes;
};

// 32-bit indices of the device.
class DeviceIndexBuffer {
 public:
  explicit DeviceIndexBuffer(std::size_t count) : m_Indices(count) {}

  std::uint32_t* Lock() { return m_Indices.data(); }
  void Unlock() {}
  const std::uint32_t* Data() const { return m_Indices.data(); }
  std::size_t Count() const { return m_Indices.size(); }

 private:
  std::vector<std::uint32_t> m_Indices;
};

}  // namespace platform
