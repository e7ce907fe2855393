// The about box: dialog 100, shown modally, ended by CDialog's handling.
#include "tests/shell/shell_test_support.h"

namespace {

TEST_F(ShellTest, TheAboutBoxShowsTemplate100AndOkEndsIt) {
    int iconWidth = 0;
    scripted().SetDialogAnswer([&](const host::DialogContent& c) {
        iconWidth = c.icon ? c.icon->width : 0;
        return IDOK;
    });
    CAboutBox box;
    EXPECT_EQ(box.GetRuntimeClass(), RUNTIME_CLASS(CDialog));
    EXPECT_EQ(box.DoModal(), IDOK);
    ASSERT_EQ(scripted().Dialogs().size(), 1u);
    const host::DialogContent& shown = scripted().Dialogs()[0];
    EXPECT_EQ(shown.caption, "ﾊﾞｰｼﾞｮﾝ情報(Embrel)");
    ASSERT_EQ(shown.lines.size(), 2u);
    EXPECT_EQ(shown.lines[0], "Embrel Version 1.0");
    ASSERT_EQ(shown.buttons.size(), 1u);
    EXPECT_EQ(shown.buttons[0].id, IDOK);
    EXPECT_TRUE(shown.buttons[0].isDefault);
    EXPECT_EQ(iconWidth, 32);
}

// What the host answers ends it through CDialog's map: its OK button as OK
// (the headless host's Enter, untold), its cancel id (the close box) as
// cancel. How a real box gives each is the screen test's: Enter, a click on
// OK, Escape and the close box on the sdl host.
TEST_F(ShellTest, EachAnswerOfTheHostGivesItsResult) {
    const struct {
        const char* how;
        test_support::ScriptedHost::DialogAnswer answer;
        int result;
    } cases[] = {
        {"Enter on the headless host", nullptr, IDOK},
        {"the OK button", [](const host::DialogContent&) { return IDOK; }, IDOK},
        {"the close box", [](const host::DialogContent& c) { return c.cancelId; }, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        scripted().SetDialogAnswer(c.answer);
        CAboutBox box;
        EXPECT_EQ(box.DoModal(), c.result);
    }
}

// A box ended once must not stay ended: the second one is shown too.
TEST_F(ShellTest, TwoAboutBoxesInARowAreTwoSeparateBoxes) {
    for (int i = 0; i < 2; ++i) {
        CAboutBox box;
        EXPECT_EQ(box.DoModal(), IDOK);
    }
    EXPECT_EQ(scripted().Dialogs().size(), 2u);
}

}  // namespace
