#pragma once

#include <memory>

#include "platform/device/RenderDevice.h"
#include "render/Texture.h"

// A device texture (none when loading failed) set on texture stages: Bind and Unbind act on
// stage 0, the unit operations on the given stage.
class DirectXTexture : public Texture {
 public:
  DirectXTexture(platform::RenderDevice& device, std::unique_ptr<platform::DeviceTexture> texture)
      : m_Device(device), m_Texture(std::move(texture)) {}

  void BindUnit(int unit) override { m_Device.SetTexture(unit, m_Texture.get()); }
  void Bind() override { BindUnit(0); }
  void UnbindUnit(int unit) override { m_Device.SetTexture(unit, nullptr); }
  void Unbind() override { UnbindUnit(0); }

  const platform::DeviceTexture* DeviceTexture() const { return m_Texture.get(); }

 private:
  platform::RenderDevice& m_Device;
  std::unique_ptr<platform::DeviceTexture> m_Texture;
};
