/*
 * Runs one shared dialog description through one recording procedure and checks the commands it
 * heard and the result the dialog ended with. Some tests build a Dialog and click its controls
 * themselves; the others call RunModalDialog or ShowMessageBox, where an automation callback, a
 * timeout or the lack of a display gives the answer. The record is a global because the procedure
 * is a plain function with no state of its own. The fixture therefore resets it before each test
 * and takes the automation away afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "support/DisplayServer.h"

using platform::ControlKind;
using platform::Dialog;
using platform::MessageKind;

namespace {

// Buttons 11 and 12 form one radio group and 21 and 22 another, with the check box 20 between
// them. The group box carries kNoControlId, so no test addresses it.
const platform::DialogDescription& TestDialog() {
  static const platform::DialogDescription dialog{
      "Test dialog",
      8,
      "MS Sans Serif",
      200,
      100,
      {{1, ControlKind::DefaultPushButton, "GO", 150, 10, 40, 14},
       {2, ControlKind::PushButton, "STOP", 150, 30, 40, 14},
       {platform::kNoControlId, ControlKind::GroupBox, "Size", 5, 5, 80, 50},
       {11, ControlKind::AutoRadioButton, "Small", 10, 15, 50, 10},
       {12, ControlKind::AutoRadioButton, "Large", 10, 27, 50, 10},
       {20, ControlKind::AutoCheckBox, "Remember", 10, 60, 60, 10},
       {21, ControlKind::AutoRadioButton, "Red", 10, 75, 50, 10},
       {22, ControlKind::AutoRadioButton, "Blue", 10, 87, 50, 10},
       {30, ControlKind::StaticText, "Hello", 100, 60, 50, 8}}};
  return dialog;
}

struct Recorded {
  std::vector<int> commands;
  int inits = 0;
  bool endOnInit = false;
};
Recorded g_Recorded;

// Selecting 11 during initialisation gives the automation test something to observe. A command is
// recorded before End is called, so the identifier that closes the dialog is in the list too.
std::intptr_t TestProcedure(Dialog* dialog, MessageKind kind, std::uintptr_t first, std::intptr_t) {
  if (kind == MessageKind::InitDialog) {
    ++g_Recorded.inits;
    dialog->CheckRadioButton(11, 12, 11);
    // Zero is a result that neither button gives, so a test can tell this ending from a click.
    if (g_Recorded.endOnInit) dialog->End(0);
  } else if (kind == MessageKind::Command) {
    int id = static_cast<int>(platform::LowWord(first));
    g_Recorded.commands.push_back(id);
    if (id == 1 || id == 2) dialog->End(id);
  }
  return 0;
}

class DialogTest : public ::testing::Test {
 protected:
  // Without a fresh record, commands and the endOnInit switch would leak from one test into the
  // next.
  void SetUp() override { g_Recorded = Recorded(); }
  // The callback outlives the test that set it unless it is removed; some callbacks hold
  // references to locals of the test body.
  void TearDown() override { platform::SetDialogAutomation(nullptr); }
};

TEST_F(DialogTest, ClicksFollowTheControlKinds) {
  Dialog dialog(TestDialog(), TestProcedure);
  dialog.CheckRadioButton(11, 12, 11);
  dialog.Click(12);
  EXPECT_FALSE(dialog.IsButtonChecked(11));
  EXPECT_TRUE(dialog.IsButtonChecked(12));
  dialog.Click(21);  // another group: the first keeps its choice
  EXPECT_TRUE(dialog.IsButtonChecked(12));
  EXPECT_TRUE(dialog.IsButtonChecked(21));
  dialog.Click(20);
  EXPECT_TRUE(dialog.IsButtonChecked(20));
  dialog.Click(20);
  EXPECT_FALSE(dialog.IsButtonChecked(20));
  dialog.Click(30);  // static text sends nothing
  dialog.Click(99);  // no such control
  // The check box reports both of its clicks, so 20 appears twice, while 30 and 99 leave no entry.
  EXPECT_EQ(g_Recorded.commands, (std::vector<int>{12, 21, 20, 20}));
  EXPECT_FALSE(dialog.IsEnded());
  dialog.Click(2);
  EXPECT_TRUE(dialog.IsEnded());
  EXPECT_EQ(dialog.GetResult(), 2);
  dialog.Click(12);  // an ended dialog hears nothing more
  // The four commands above plus the 2 that ended the dialog; the late click on 12 would have made
  // six.
  EXPECT_EQ(g_Recorded.commands.size(), 5u);
}

TEST_F(DialogTest, EnterClicksTheDefaultButtonAndEscapeSendsCancel) {
  Dialog accepted(TestDialog(), TestProcedure);
  accepted.Accept();
  EXPECT_EQ(accepted.GetResult(), 1);
  Dialog cancelled(TestDialog(), TestProcedure);
  cancelled.Cancel();
  EXPECT_EQ(cancelled.GetResult(), platform::kCancelId);
}

TEST_F(DialogTest, AutomationAnswersAndAnUnfinishedOneGetsEscape) {
  // The callback returns without ending the dialog, so the run has to finish by itself. That shows
  // as a cancel command recorded after the 12.
  platform::SetDialogAutomation([](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsButtonChecked(11));  // the procedure has initialised it
    EXPECT_EQ(dialog.GetControlText(30), "Hello");
    dialog.Click(12);
  });
  EXPECT_EQ(platform::RunModalDialog(TestDialog(), TestProcedure), platform::kCancelId);
  EXPECT_EQ(g_Recorded.commands, (std::vector<int>{12, platform::kCancelId}));
}

TEST_F(DialogTest, ADialogEndedWhileInitialisingIsNeverShown) {
  g_Recorded.endOnInit = true;
  bool shown = false;
  // The flag is set only if the automation is called, which stands here for the dialog being
  // shown.
  platform::SetDialogAutomation([&shown](Dialog&) { shown = true; });
  EXPECT_EQ(platform::RunModalDialog(TestDialog(), TestProcedure), 0);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(g_Recorded.commands.empty());
}

TEST_F(DialogTest, UnansweredDialogOnTheScreenAnswersEscapeAfterTheModalTimeout) {
  if (!HasDisplayServer()) GTEST_SKIP() << "needs a display server (the test command runs one)";
  setenv("PELLIX_MODAL_TIMEOUT_MS", "400", 1);
  Uint32 start = SDL_GetTicks();
  EXPECT_EQ(platform::RunModalDialog(TestDialog(), TestProcedure), platform::kCancelId);
  // The bound is lower than the 400 ms timeout to leave room for timer inaccuracy.
  EXPECT_GE(SDL_GetTicks() - start, 300u);
  unsetenv("PELLIX_MODAL_TIMEOUT_MS");
}

TEST_F(DialogTest, WithoutAVisibleDisplayADialogAnswersEscapeAtOnce) {
  // SDL chooses its video driver when the subsystem starts, so a running one has to stop before
  // the variable can have an effect.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_EQ(platform::RunModalDialog(TestDialog(), TestProcedure), platform::kCancelId);
  platform::ShowMessageBox("nobody reads this", "Fatal Error");  // returns too
  // Stops the offscreen driver before the variable goes, so that a later test can start video with
  // the usual one.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  unsetenv("SDL_VIDEODRIVER");
}

TEST_F(DialogTest, MessageBoxShowsCaptionAndTextWithOneOkButtonAndWritesStandardError) {
  std::string caption, text;
  // The dialog is only reachable inside the callback, so caption and text are copied out and
  // compared after the box has returned.
  platform::SetDialogAutomation([&](Dialog& dialog) {
    caption = dialog.GetDescription().caption;
    text = dialog.GetControlText(platform::kMessageBoxTextId);
    EXPECT_EQ(dialog.GetControlText(platform::kOkId), "OK");
    dialog.Accept();
    EXPECT_TRUE(dialog.IsEnded());
  });
  testing::internal::CaptureStderr();
  platform::ShowMessageBox("Error reading mouse", "Fatal Error");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fatal Error: Error reading mouse\n");
  EXPECT_EQ(caption, "Fatal Error");
  EXPECT_EQ(text, "Error reading mouse");
}

}  // namespace
