#include <gtest/gtest.h>

#include <string>

#include "demo/ResourceScript.h"
#include "platform/DialogUnits.h"

namespace {

struct DialogCase {
  const char* name;
  const platform::DialogDescription& (*description)();
};

class DialogLayoutTest : public testing::TestWithParam<DialogCase> {};

// A static text wider than its control wraps onto a line of its own, below the control's height.
TEST_P(DialogLayoutTest, EveryStaticTextFitsItsControlAndEveryControlTheDialog) {
  const platform::DialogDescription& dialog = GetParam().description();
  for (const platform::ControlDescription& control : dialog.controls) {
    EXPECT_LE(control.x + control.width, dialog.width) << control.text;
    EXPECT_LE(control.y + control.height, dialog.height) << control.text;
    if (control.kind != platform::ControlKind::StaticText) continue;
    EXPECT_LE(platform::DialogTextWidth(control.text),
              platform::DialogUnitsToPixelsX(static_cast<float>(control.width)))
        << control.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest,
                         testing::Values(DialogCase{"About", resources::AboutDialog},
                                         DialogCase{"Setup", resources::SetupDialog}),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(DialogUnitsTest, UnitsFollowTheDialogFont) {
  // A horizontal unit is a quarter of the average letter width, a vertical unit an eighth of the
  // font's height: four units hold about one letter, eight units one line.
  const float letter = platform::DialogTextWidth("x");
  EXPECT_NEAR(platform::DialogUnitsToPixelsX(4.0f), letter, 1.0f);
  EXPECT_NEAR(platform::DialogUnitsToPixelsY(8.0f), 13.0f, 0.01f) << "Dear ImGui's 13-pixel font";
  EXPECT_FLOAT_EQ(platform::DialogUnitsToPixelsX(0.0f), 0.0f);
}

}  // namespace
