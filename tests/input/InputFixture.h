#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/Kernel.h"
#include "platform/Resources.h"

// A running kernel whose start-up makes the InputState and the InputSubsystem, in an empty
// working directory of its own (log.txt lives there; a stored settings.ini skips the setup
// dialog). Mouse events go through SDL's event queue and the platform's pump, as in the program.
class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void PushMotion(int dx, int dy);
  void PushWheel(int notches, bool flipped = false);
  void PushButton(int button, bool down);
  // Lets the platform's pump take every pushed event.
  void Pump();

  std::vector<std::string> LogLines() const;

  platform::ResourceModule m_Module;
  std::unique_ptr<Kernel> m_Kernel;

 private:
  std::string m_PreviousDirectory;
  std::string m_Directory;
};
