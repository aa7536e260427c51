#pragma once

#include <cstring>

#include "platform/device/DeviceTypes.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Math3D.h"

// The engine's records as the device takes them. Matrix4 and the device matrix hold the same
// sixteen floats in the same order; the light and material records carry the device's fields
// first, in its order.
namespace direct3d {

inline platform::DeviceMatrix ToDevice(const Matrix4& m) {
  platform::DeviceMatrix device;
  std::memcpy(device.m, m.m, sizeof device.m);
  return device;
}

inline Matrix4 FromDevice(const platform::DeviceMatrix& device) {
  Matrix4 m;
  std::memcpy(m.m, device.m, sizeof m.m);
  return m;
}

inline platform::DeviceVector ToDevice(const Vector3& v) {
  return {v.x, v.y, v.z};
}

inline platform::DeviceColor ToDevice(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

inline platform::DeviceLight ToDevice(const Light& light) {
  platform::DeviceLight device;
  device.type = static_cast<platform::DeviceLightType>(light.m_Type);
  device.diffuse = ToDevice(light.m_Diffuse);
  device.specular = ToDevice(light.m_Specular);
  device.ambient = ToDevice(light.m_Ambient);
  device.position = ToDevice(light.m_Position);
  device.direction = ToDevice(light.m_Direction);
  device.range = light.m_Range;
  device.falloff = light.m_Falloff;
  device.attenuation0 = light.m_Attenuation0;
  device.attenuation1 = light.m_Attenuation1;
  device.attenuation2 = light.m_Attenuation2;
  device.innerAngle = light.m_Theta;
  device.outerAngle = light.m_Phi;
  return device;
}

inline platform::DeviceMaterial ToDevice(const Material& material) {
  platform::DeviceMaterial device;
  device.diffuse = ToDevice(material.m_Diffuse);
  device.ambient = ToDevice(material.m_Ambient);
  device.specular = ToDevice(material.m_Specular);
  device.emissive = ToDevice(material.m_Emissive);
  device.power = material.m_Power;
  return device;
}

}  // namespace direct3d
