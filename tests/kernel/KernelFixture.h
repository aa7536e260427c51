#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/DisplaySettings.h"
#include "platform/Dialog.h"
#include "platform/Resources.h"

// What the test application's Kernel::StartSubsystems, Run and StopSubsystems saw and do.
struct TestApplication {
  int starts = 0;
  int runs = 0;
  int stops = 0;
  DisplaySettings startDisplay;
  int startUseDirectX = -1;
  std::function<void()> onStart;  // runs inside StartSubsystems (may raise a fatal error)
  std::function<void()> onRun;    // runs inside Run
};

TestApplication& TheTestApplication();

// Each test runs in its own empty working directory (log.txt and settings.ini live there) with
// fresh process-wide kernel state, the program's resources and an answered setup dialog.
class KernelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void SetCommandLine(const std::vector<const char*>& words);
  // Every modal dialog from now on is answered by these clicks (then Escape if still open);
  // the number of dialogs shown and their captions are recorded.
  void AnswerDialogsWith(const std::vector<int>& clicks);
  void WriteFile(const std::string& name, const std::string& text) const;
  std::string ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  std::vector<std::string> LogLines() const;

  platform::ResourceModule m_Module;
  std::vector<std::string> m_DialogCaptions;
  std::vector<std::string> m_DialogTexts;  // text of a message box's text control

 private:
  std::string m_PreviousDirectory;
  std::string m_Directory;
};

std::string SettingsText(int directX, int windowed, int width, int height, int bitDepth);
