#pragma once

#include "render/Color.h"
#include "render/Math3D.h"

// A directional light in one of the renderer's eight slots. The record follows the Direct3D 9
// light structure (then the slot), so the Direct3D renderer can hand it over as it is.
//
// Slots come from a process-wide count of lights in existence: a new light takes the next one
// and destroying a light gives it back, so lights are created and destroyed in nested order.
class Light {
 public:
  static constexpr int kDirectional = 3;
  static constexpr int kMaxLights = 8;
  static constexpr int kNoSlot = -1;

  // Takes the next slot; a ninth light logs "Can't create more than 8 light sources!" and gets
  // none.
  Light(const Vector3& direction, const Color& diffuse, const Color& specular,
        const Color& ambient);
  // Disables the light and gives its slot back.
  ~Light();
  Light(const Light&) = delete;
  Light& operator=(const Light&) = delete;

  // Sets and switches on the light in its slot; called after the direction changes.
  void Apply() const;
  void Disable() const;

  // The number of lights holding a slot.
  static int Count();

  int m_Type = kDirectional;
  Color m_Diffuse;
  Color m_Specular;
  Color m_Ambient;
  Vector3 m_Position;  // unused by directional lights
  Vector3 m_Direction;
  // Unused by directional lights.
  float m_Range = 0.0f;
  float m_Falloff = 0.0f;
  float m_Attenuation0 = 0.0f;
  float m_Attenuation1 = 0.0f;
  float m_Attenuation2 = 0.0f;
  float m_Theta = 0.0f;
  float m_Phi = 0.0f;
  int m_Slot = kNoSlot;
};
