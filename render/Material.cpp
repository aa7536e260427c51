/*
 * Defines the shared default material and hands materials to the renderer; Apply does nothing
 * while g_Graphics is null.
 */
#include "render/Material.h"

#include "render/GraphicsSubsystem.h"

// Arguments run ambient, diffuse, specular, emissive, while the record stores diffuse first.
const Material g_DefaultMaterial(Color::Packed(0x7F000000), Color::Packed(0x7FFFFFFF),
                                 Color::Packed(0x7F7F7F7F), Color(0, 0, 0, 0), 1.0f);

Material::Material(const Color& ambient, const Color& diffuse, const Color& specular,
                   const Color& emissive, float power)
    : m_Diffuse(diffuse),
      m_Ambient(ambient),
      m_Specular(specular),
      m_Emissive(emissive),
      m_Power(power) {}

void Material::Apply() const {
  if (g_Graphics) g_Graphics->SetMaterial(*this);
}
