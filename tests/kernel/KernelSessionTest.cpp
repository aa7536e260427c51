/*
 * Runs whole kernel sessions and checks what they leave behind: the log, settings.ini, the dialogs
 * shown, the counters of the test application and the globals g_Running and g_Kernel. A test first
 * arranges its stored settings, command line, dialog clicks or callbacks, then calls RunKernel,
 * which picks between dialog, start and plain saving from them. The last two tests build a Kernel
 * directly and store a settings.ini first, so that its constructor needs no dialog. Tests that run
 * several sessions set g_Running to true by hand between them, because the flag is process-wide
 * and outlives a session.
 */
#include <gtest/gtest.h>

#include "KernelFixture.h"
#include "kernel/Kernel.h"
#include "kernel/SetupDialog.h"

namespace {

// The parentheses matter: with braces, 62 and '=' would become a list of two characters.
const std::string kBanner(62, '=');

class KernelSessionTest : public KernelFixture {};

TEST_F(KernelSessionTest, ExitLeavesALogOfJustTheTwoBannersAndStartsNothing) {
  // The old text makes the count of six lines below also prove that a session replaces log.txt;
  // appending would give seven.
  WriteFile("log.txt", "an older session\n");
  AnswerDialogsWith({SetupDialog::kExit});
  EXPECT_EQ(RunKernel(&m_Module), 0);
  std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], kBanner);
  EXPECT_EQ(log[1].rfind("Starting new Halvern engine session at ", 0), 0u);
  // The time changes with every run, so only its length is checked: exactly 24 characters after
  // the prefix.
  EXPECT_EQ(log[1].size(), std::string("Starting new Halvern engine session at ").size() + 24);
  EXPECT_EQ(log[2], kBanner);
  EXPECT_EQ(log[3], kBanner);
  EXPECT_EQ(log[4].rfind("Session ended at ", 0), 0u);
  EXPECT_EQ(log[5], kBanner);
  EXPECT_EQ(TheTestApplication().starts, 0);
  EXPECT_EQ(TheTestApplication().runs, 0);
  EXPECT_EQ(TheTestApplication().stops, 1);  // stopping what does not exist is harmless
  EXPECT_FALSE(g_Running);
  EXPECT_EQ(g_Kernel, nullptr);
  EXPECT_FALSE(FileExists("settings.ini"));
}

TEST_F(KernelSessionTest, StartUntouchedRunsTheDialogsChoicesNotTheKernelDefaults) {
  EXPECT_EQ(RunKernel(&m_Module), 0);
  const TestApplication& application = TheTestApplication();
  // An assertion, since startDisplay holds nothing from a session unless StartSubsystems ran.
  ASSERT_EQ(application.starts, 1);
  EXPECT_EQ(application.runs, 1);
  EXPECT_EQ(application.stops, 1);
  EXPECT_TRUE(application.startDisplay.m_Windowed);
  EXPECT_EQ(application.startDisplay.m_Width, 800);
  EXPECT_EQ(application.startDisplay.m_Height, 600);
  EXPECT_EQ(application.startDisplay.m_BitDepth, 32);
  EXPECT_EQ(application.startUseDirectX, 0);
  // The "do not show again" box was left unchecked, so nothing is stored.
  EXPECT_FALSE(FileExists("settings.ini"));
  EXPECT_EQ(m_DialogCaptions.size(), 1u);
}

TEST_F(KernelSessionTest, EveryControlChoiceReachesTheKernel) {
  // Each choice differs from what an untouched dialog starts with (800 x 600, windowed, 32 bit, no
  // DirectX), so a lost click shows up. Start comes last because it ends the dialog.
  AnswerDialogsWith({SetupDialog::k1024x768, SetupDialog::kFullScreen, SetupDialog::k16Bit,
                     SetupDialog::kDirectX, SetupDialog::kStart});
  RunKernel(&m_Module);
  const TestApplication& application = TheTestApplication();
  EXPECT_FALSE(application.startDisplay.m_Windowed);
  EXPECT_EQ(application.startDisplay.m_Width, 1024);
  EXPECT_EQ(application.startDisplay.m_Height, 768);
  EXPECT_EQ(application.startDisplay.m_BitDepth, 16);
  EXPECT_EQ(application.startUseDirectX, 1);
}

TEST_F(KernelSessionTest, DoNotShowAgainSavesTheChoicesAndTheNextStartSkipsTheDialog) {
  AnswerDialogsWith({SetupDialog::k640x480, SetupDialog::kDoNotShowAgain, SetupDialog::kStart});
  RunKernel(&m_Module);
  EXPECT_EQ(ReadFile("settings.ini"), SettingsText(0, 1, 640, 480, 32));
  EXPECT_EQ(TheTestApplication().starts, 1);

  // Captions pile up over a test; without clearing them the first session's dialog would be
  // counted again.
  m_DialogCaptions.clear();
  g_Running = true;
  RunKernel(&m_Module);
  EXPECT_TRUE(m_DialogCaptions.empty());
  EXPECT_EQ(TheTestApplication().startDisplay.m_Width, 640);
}

TEST_F(KernelSessionTest, AStoredFileSkipsTheDialogAndItsValuesStart) {
  // Size, depth and DirectX all differ from the dialog's untouched choices, so those cannot pass
  // for the stored values.
  WriteFile("settings.ini", SettingsText(1, 1, 1024, 768, 16));
  RunKernel(&m_Module);
  EXPECT_TRUE(m_DialogCaptions.empty());
  const TestApplication& application = TheTestApplication();
  ASSERT_EQ(application.starts, 1);
  EXPECT_EQ(application.startUseDirectX, 1);
  EXPECT_EQ(application.startDisplay.m_Width, 1024);
  EXPECT_EQ(application.startDisplay.m_Height, 768);
  EXPECT_EQ(application.startDisplay.m_BitDepth, 16);
  EXPECT_TRUE(FileExists("settings.ini"));
}

TEST_F(KernelSessionTest, OnlyTheValueOneMeansWindowed) {
  // 2 and -1 are the telling values: a plain test for non-zero would take both as windowed.
  const int windowedValues[] = {0, 1, 2, -1};
  for (int value : windowedValues) {
    WriteFile("settings.ini", SettingsText(0, value, 800, 600, 32));
    g_Running = true;
    RunKernel(&m_Module);
    EXPECT_EQ(TheTestApplication().startDisplay.m_Windowed, value == 1) << value;
  }
}

TEST_F(KernelSessionTest, SetupAsLastWordShowsTheDialogAndStartOnlySavesTheSettings) {
  // All five stored values differ from the untouched dialog's. The file expected afterwards holds
  // 0, 1, 800, 600, 32, which shows that the dialog opens with its own choices and not with the
  // stored ones.
  WriteFile("settings.ini", SettingsText(1, 0, 1024, 768, 16));
  SetCommandLine({"pellix-demos", "setup"});
  AnswerDialogsWith({SetupDialog::kDoNotShowAgain, SetupDialog::kStart});
  RunKernel(&m_Module);
  EXPECT_EQ(m_DialogCaptions.size(), 1u);
  EXPECT_EQ(ReadFile("settings.ini"), SettingsText(0, 1, 800, 600, 32));
  EXPECT_EQ(TheTestApplication().starts, 0);
  EXPECT_EQ(TheTestApplication().runs, 0);
  EXPECT_FALSE(g_Running);
  EXPECT_EQ(LogLines().size(), 6u);
}

TEST_F(KernelSessionTest, SetupAsLastWordWithTheBoxUncheckedDeletesTheSettings) {
  WriteFile("settings.ini", SettingsText(0, 1, 800, 600, 32));
  // The words before the last one do not matter. No clicks are given, so the fixture's own answer
  // leaves the box unchecked, and that deletes the file.
  SetCommandLine({"pellix-demos", "--frames", "3", "setup"});
  RunKernel(&m_Module);
  EXPECT_FALSE(FileExists("settings.ini"));
  EXPECT_EQ(TheTestApplication().starts, 0);
}

TEST_F(KernelSessionTest, SetupInAnotherCaseOrNotLastHasNoEffect) {
  // Three near misses: another case, the right word in the wrong place, and a longer word that
  // begins with it.
  const std::vector<std::vector<const char*>> commandLines = {
      {"pellix-demos", "Setup"}, {"pellix-demos", "setup", "now"}, {"pellix-demos", "setups"}};
  for (const std::vector<const char*>& words : commandLines) {
    WriteFile("settings.ini", SettingsText(0, 1, 640, 480, 32));
    SetCommandLine(words);
    m_DialogCaptions.clear();
    g_Running = true;
    RunKernel(&m_Module);
    EXPECT_TRUE(m_DialogCaptions.empty()) << words.back();
    EXPECT_EQ(TheTestApplication().startDisplay.m_Width, 640) << words.back();
  }
}

TEST_F(KernelSessionTest, FatalErrorWhileStartingIsLoggedAndShownAndEndsWithExitCodeZero) {
  // The message is formatted printf style, so %d becomes 7 in the log and in the box.
  TheTestApplication().onStart = [] { Kernel::Fatal("Error Changing to display mode %d\n", 7); };
  EXPECT_EQ(RunKernel(&m_Module), 0);
  std::string log = ReadFile("log.txt");
  // The error follows the opening banner directly and ends the log: no "Session ended" lines come
  // after it.
  std::string expectedEnd = kBanner + "\nError Changing to display mode 7\n";
  ASSERT_GE(log.size(), expectedEnd.size());
  EXPECT_EQ(log.substr(log.size() - expectedEnd.size()), expectedEnd);  // no kernel to close
  EXPECT_EQ(TheTestApplication().runs, 0);
  EXPECT_EQ(TheTestApplication().stops, 1);  // what had started is released
  EXPECT_EQ(g_Kernel, nullptr);
  // The first caption belongs to the setup dialog, the second to the error box.
  ASSERT_EQ(m_DialogCaptions.size(), 2u);
  EXPECT_EQ(m_DialogCaptions[1], "Fatal Error");
  EXPECT_EQ(m_DialogTexts[1],
            "Error Changing to display mode 7\n\n"
            "To show the setup dialog again, run: pellix-demos setup");
}

TEST_F(KernelSessionTest, FatalErrorWhileRunningIsLoggedThenTheKernelCloses) {
  TheTestApplication().onRun = [] { Kernel::Fatal("Error reading mouse"); };
  EXPECT_EQ(RunKernel(&m_Module), 0);
  std::vector<std::string> log = LogLines();
  // Three opening lines, the error joined to the first closing banner, the end time and the last
  // banner. A line end in the error text would make it seven.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[3], "Error reading mouse" + kBanner);  // the text has no line end of its own
  EXPECT_EQ(log[4].rfind("Session ended at ", 0), 0u);
  EXPECT_EQ(TheTestApplication().stops, 1);
  EXPECT_EQ(m_DialogCaptions.back(), "Fatal Error");
  // The box, not the log, gets the way back to the dialog, on a line of its own.
  EXPECT_EQ(m_DialogTexts.back(),
            "Error reading mouse\n\nTo show the setup dialog again, run: pellix-demos setup");
}

TEST_F(KernelSessionTest, KernelPointerLivesExactlyAsLongAsTheKernel) {
  WriteFile("settings.ini", SettingsText(0, 1, 640, 480, 32));
  Kernel* seen = nullptr;
  TheTestApplication().onStart = [&seen] { seen = g_Kernel; };
  {
    // The constructor starts the subsystems, so onStart has run when it returns. That seen equals
    // the address of kernel proves g_Kernel is set before the start, and code called from there
    // may use it. The inner block ends the kernel's life before the last check.
    Kernel kernel(&m_Module);
    EXPECT_EQ(seen, &kernel);
    EXPECT_EQ(g_Kernel, &kernel);
    EXPECT_EQ(kernel.m_Instance, &m_Module);
    EXPECT_FALSE(kernel.m_Active);
  }
  EXPECT_EQ(g_Kernel, nullptr);
}

TEST_F(KernelSessionTest, FramesPerSecondIsOneOnTheFirstCall) {
  WriteFile("settings.ini", SettingsText(0, 1, 640, 480, 32));
  Kernel kernel(&m_Module);
  EXPECT_EQ(kernel.GetFramesPerSecond(), 1);
  EXPECT_EQ(kernel.GetFramesPerSecond(), 1);  // the next window is not closed yet
}

}  // namespace
