#pragma once

#include "render/Color.h"

// The current surface material for front faces; laid out as the Direct3D 9 material record.
struct Material {
  Material() = default;
  Material(const Color& ambient, const Color& diffuse, const Color& specular, const Color& emissive,
           float power);

  // Makes the material current (GraphicsSubsystem::SetMaterial).
  void Apply() const;

  Color m_Diffuse;
  Color m_Ambient;
  Color m_Specular;
  Color m_Emissive;
  float m_Power = 0.0f;  // specular exponent
};

// Ambient black, diffuse white, specular mid-grey (alpha 127/255 in all three), no emission,
// power 1. Scenes copy it and change single colours.
extern const Material g_DefaultMaterial;
