// The about box: dialog 100, shown modally, ended by CDialog's handling.
#include "tests/shell/shell_test_support.h"

namespace {

TEST_F(ShellTest, TheAboutBoxShowsTemplate100AndOkEndsIt) {
    int iconWidth = 0;
    headless().SetDialogAnswer([&](const host::DialogContent& c) {
        iconWidth = c.icon ? c.icon->width : 0;
        return IDOK;
    });
    CAboutBox box;
    EXPECT_EQ(box.GetRuntimeClass(), RUNTIME_CLASS(CDialog));
    EXPECT_EQ(box.DoModal(), IDOK);
    ASSERT_EQ(headless().Dialogs().size(), 1u);
    const host::DialogContent& shown = headless().Dialogs()[0];
    EXPECT_EQ(shown.caption, "ﾊﾞｰｼﾞｮﾝ情報(Embrel)");
    ASSERT_EQ(shown.lines.size(), 2u);
    EXPECT_EQ(shown.lines[0], "Embrel Version 1.0");
    ASSERT_EQ(shown.buttons.size(), 1u);
    EXPECT_EQ(shown.buttons[0].id, IDOK);
    EXPECT_TRUE(shown.buttons[0].isDefault);
    EXPECT_EQ(iconWidth, 32);
}

// Enter ends it as OK; Escape and the close box as cancel (where the host can
// tell them apart; the screen test covers the sdl host's own keys).
TEST_F(ShellTest, EachWayOfEndingTheBoxGivesItsResult) {
    const struct {
        host::HeadlessHost::BoxEnd how;
        int result;
    } cases[] = {{host::HeadlessHost::BoxEnd::kEnter, IDOK},
                 {host::HeadlessHost::BoxEnd::kEscape, IDCANCEL},
                 {host::HeadlessHost::BoxEnd::kCloseBox, IDCANCEL}};
    for (const auto& c : cases) {
        headless().EndBoxesWith(c.how);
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
    EXPECT_EQ(headless().Dialogs().size(), 2u);
}

}  // namespace
