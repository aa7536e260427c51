/*
 * Puts a recording application behind the kernel and gives each test a clean process state. The
 * kernel's three hooks count their calls in one shared TestApplication and run the test's
 * callbacks. SetUp replaces that object, the dialog state and the running flag, since all of them
 * outlive a single test. Dialogs are answered by a callback that first records what they show, so
 * a test can run whole sessions without a user.
 */
#include "KernelFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo/ResourceScript.h"
#include "kernel/Kernel.h"
#include "kernel/SetupDialog.h"
#include "platform/CommandLine.h"
#include "platform/MessageBox.h"

// Made on first use and returned by reference, so the hooks and the tests share one object and
// SetUp can reset it by assignment.
TestApplication& TheTestApplication() {
  static TestApplication application;
  return application;
}

void Kernel::StartSubsystems() {
  TestApplication& application = TheTestApplication();
  // Counted and copied before the callback runs, so the record is complete even when the callback
  // raises a fatal error. The copy also outlives the kernel.
  ++application.starts;
  application.startDisplay = m_Display;
  application.startUseDirectX = m_UseDirectX;
  if (application.onStart) application.onStart();
}

void Kernel::Run() {
  ++TheTestApplication().runs;
  if (TheTestApplication().onRun) TheTestApplication().onRun();
}

void Kernel::StopSubsystems() {
  ++TheTestApplication().stops;
}

void KernelFixture::SetUp() {
  char buffer[4096];
  m_PreviousDirectory = getcwd(buffer, sizeof buffer);
  char pattern[] = "/tmp/pellix-kernel-XXXXXX";
  m_Directory = mkdtemp(pattern);
  ASSERT_EQ(chdir(m_Directory.c_str()), 0);
  g_Running = true;
  g_SetupDialog = SetupDialog();
  // Also drops the callbacks of an earlier test, which may refer to its local variables.
  TheTestApplication() = TestApplication();
  resources::AddProgramResources(m_Module);
  SetCommandLine({"pellix-demos"});
  // The default answer is Start with every choice untouched; a test replaces it by calling
  // AnswerDialogsWith again.
  AnswerDialogsWith({SetupDialog::kStart});
}

void KernelFixture::TearDown() {
  // The callback holds a pointer to this fixture, so it must be gone before the fixture is.
  platform::SetDialogAutomation(nullptr);
  ASSERT_EQ(chdir(m_PreviousDirectory.c_str()), 0);
  std::filesystem::remove_all(m_Directory);
}

void KernelFixture::SetCommandLine(const std::vector<const char*>& words) {
  platform::SetCommandLine(static_cast<int>(words.size()), words.data());
}

void KernelFixture::AnswerDialogsWith(const std::vector<int>& clicks) {
  // The clicks are copied because the callback is used after this call returns. Caption and text
  // are read before clicking, as a click may close the dialog.
  platform::SetDialogAutomation([this, clicks](platform::Dialog& dialog) {
    m_DialogCaptions.push_back(dialog.GetDescription().caption);
    m_DialogTexts.push_back(dialog.GetControlText(platform::kMessageBoxTextId));
    for (int id : clicks) dialog.Click(id);
  });
}

void KernelFixture::WriteFile(const std::string& name, const std::string& text) const {
  std::ofstream(name, std::ios::binary) << text;
}

// A missing file reads as empty text, so tests that care about the difference use FileExists.
std::string KernelFixture::ReadFile(const std::string& name) const {
  std::ifstream file(name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool KernelFixture::FileExists(const std::string& name) const {
  return std::filesystem::exists(name);
}

std::vector<std::string> KernelFixture::LogLines() const {
  std::vector<std::string> lines;
  std::istringstream log(ReadFile("log.txt"));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// The exact text of a stored settings.ini, used both to prepare a file and to compare one the
// kernel saved.
std::string SettingsText(int directX, int windowed, int width, int height, int bitDepth) {
  std::ostringstream text;
  text << "DirectX   =\t" << directX << "\nWindowed  =\t" << windowed << "\nWidth     =\t" << width
       << "\nHeight    =\t" << height << "\nBitDepth  =\t" << bitDepth << "\n";
  return text.str();
}
