/*
 * Owns the mouse device and copies each reading into the shared g_InputState record, publishing
 * itself through g_InputSubsystem for as long as it lives.
 */
#include "input/InputSubsystem.h"

#include "kernel/Kernel.h"

InputSubsystem* g_InputSubsystem = nullptr;

InputSubsystem::InputSubsystem() : m_Mouse(std::make_unique<platform::MouseDevice>()) {
  g_InputSubsystem = this;
  Kernel::LogLine("DirectInput subsystem Successfully Initialized");
}

InputSubsystem::~InputSubsystem() {
  m_Mouse.reset();
  Kernel::LogLine("DirectInput subsystem Successfully ShutDown   ");
  g_InputSubsystem = nullptr;
}

void InputSubsystem::Update() {
  // Read even when no record exists, so that movement from that time does not turn up in a later
  // reading.
  const platform::MouseReading mouse = m_Mouse->Read();
  if (g_InputState == nullptr) return;
  g_InputState->m_LeftButton = mouse.left ? 1 : 0;
  g_InputState->m_RightButton = mouse.right ? 1 : 0;
  g_InputState->m_MiddleButton = mouse.middle ? 1 : 0;
  g_InputState->m_DeltaX = mouse.dx;
  g_InputState->m_DeltaY = mouse.dy;
  g_InputState->m_Wheel = mouse.wheel;
}
