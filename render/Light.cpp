#include "render/Light.h"

#include "kernel/Kernel.h"
#include "render/GraphicsSubsystem.h"

namespace {
int g_LightCount = 0;
}

Light::Light(const Vector3& direction, const Color& diffuse, const Color& specular,
             const Color& ambient)
    : m_Diffuse(diffuse), m_Specular(specular), m_Ambient(ambient), m_Direction(direction) {
  if (g_LightCount < kMaxLights) {
    m_Slot = g_LightCount++;
  } else {
    Kernel::LogLine("Can't create more than 8 light sources!");
  }
}

// A light that never got a slot gives none back: the eight that hold one keep theirs.
Light::~Light() {
  Disable();
  if (m_Slot != kNoSlot) --g_LightCount;
}

void Light::Apply() const {
  if (m_Slot != kNoSlot && g_Graphics) g_Graphics->SetLight(m_Slot, *this);
}

void Light::Disable() const {
  if (m_Slot != kNoSlot && g_Graphics) g_Graphics->DisableLight(m_Slot);
}

int Light::Count() {
  return g_LightCount;
}
