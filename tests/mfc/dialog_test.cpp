// CDialog::DoModal on the scripted host: the box is built from its
// template, shown modally, and ended through the dialog's own map by the
// id the host answers with.
#include "res/resource.h"
#include "tests/mfc/test_classes.h"

namespace {

// Shows the about box on the headless host and checks its contents, its result and the order of
// the dialog's callbacks. ProbeDialog logs data exchange and cancelling to the shared Calls()
// list, which the fixture empties before a test. The host plays the user: a test first sets an
// answer or a way of ending, then calls DoModal.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(UINT nID) : CDialog(nID) {}

protected:
    virtual void DoDataExchange(CDataExchange* pDX) {
        Calls().push_back(pDX->m_bSaveAndValidate ? "exchange:save" : "exchange:load");
    }
    virtual void OnCancel() {
        Calls().push_back("cancel");
        CDialog::OnCancel();
    }
};

class DialogTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Calls().clear();
    }
};

TEST_F(DialogTest, TheBoxIsBuiltFromItsTemplateAndOkEndsIt) {
    int iconWidth = 0;
    scripted().SetDialogAnswer([&](const host::DialogContent& c) {
        iconWidth = c.icon ? c.icon->width : 0;
        return IDOK;
    });
    ProbeDialog box(IDD_ABOUTBOX);
    EXPECT_EQ(box.DoModal(), IDOK);

    ASSERT_EQ(scripted().Dialogs().size(), 1u);
    const host::DialogContent& shown = scripted().Dialogs()[0];
    EXPECT_EQ(shown.caption, "ﾊﾞｰｼﾞｮﾝ情報(Embrel)");
    ASSERT_EQ(shown.lines.size(), 2u);
    EXPECT_EQ(shown.lines[0], "Embrel Version 1.0");
    ASSERT_EQ(shown.buttons.size(), 1u);
    EXPECT_EQ(shown.buttons[0].id, IDOK);
    EXPECT_EQ(shown.buttons[0].text, "OK");
    EXPECT_TRUE(shown.buttons[0].isDefault);
    EXPECT_EQ(shown.cancelId, IDCANCEL);
    EXPECT_EQ(iconWidth, 32);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exchange:load", "exchange:save"}));
}

// A host answers the close box (and Escape, where its box tells Escape
// from a button) with the box's cancel id; the dialog's map takes it to
// OnCancel, and nothing is saved.
TEST_F(DialogTest, TheCancelIdEndsItThroughOnCancel) {
    scripted().SetDialogAnswer([](const host::DialogContent& c) { return c.cancelId; });
    ProbeDialog box(IDD_ABOUTBOX);
    EXPECT_EQ(box.DoModal(), IDCANCEL);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"exchange:load", "cancel"}));
}

TEST_F(DialogTest, ABoxThatCannotBeLoadedOrShownAnswersMinusOne) {
    ProbeDialog missing(999);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(scripted().Dialogs().empty());
    EXPECT_TRUE(Calls().empty());

    scripted().SetDialogAnswer([](const host::DialogContent&) { return -1; });
    ProbeDialog unshown(IDD_ABOUTBOX);
    EXPECT_EQ(unshown.DoModal(), -1);
}

}  // namespace
