// The about command: from the frame through the framework's command routing
// to the application's map, and the box it shows.
#include <gtest/gtest.h>

#include <memory>

#include "app/embrel_app.h"
#include "support/scripted_host.h"
#include "res/resource.h"
#include "shell/embrel_doc.h"
#include "shell/embrel_view.h"
#include "shell/main_frame.h"

namespace {

class AboutCommand : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = &test_support::InstallScriptedHost();
        char name[] = "embrel";
        char* argv[] = {name, nullptr};
        AfxWinInit(1, argv);
        if (theApp.GetDocTemplates().empty())
            theApp.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CEmbrelDoc),
                                                         RUNTIME_CLASS(CMainFrame),
                                                         RUNTIME_CLASS(CEmbrelView)));
        if (theApp.m_pMainWnd == NULL) theApp.OnFileNew();
        ASSERT_NE(AfxGetMainWnd(), nullptr);
    }

    // The command as the menu or an accelerator would send it to the frame.
    void SendAbout() { AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0); }

    test_support::ScriptedHost* host_ = nullptr;
};

TEST_F(AboutCommand, ReachesTheApplicationAndShowsTemplate100) {
    SendAbout();
    ASSERT_EQ(host_->Dialogs().size(), 1u);
    const host::DialogContent& box = host_->Dialogs()[0];
    EXPECT_EQ(box.caption, "ﾊﾞｰｼﾞｮﾝ情報(Embrel)");
    ASSERT_FALSE(box.lines.empty());
    EXPECT_EQ(box.lines[0], "Embrel Version 1.0");
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_EQ(box.buttons[0].id, IDOK);
    EXPECT_TRUE(box.buttons[0].isDefault);
}

TEST_F(AboutCommand, EachCommandShowsAFreshBox) {
    SendAbout();
    SendAbout();
    EXPECT_EQ(host_->Dialogs().size(), 2u);
}

TEST_F(AboutCommand, ABoxThatCannotBeShownIsIgnored) {
    // -1 is what DoModal returns when a dialog cannot be created. The host has still recorded the
    // attempt, so one dialog is counted.
    host_->SetDialogAnswer([](const host::DialogContent&) { return -1; });
    SendAbout();
    EXPECT_EQ(host_->Dialogs().size(), 1u);
    EXPECT_EQ(host_->MessageBoxes().size(), 0u) << "nothing is reported";
}

TEST_F(AboutCommand, TheOtherApplicationCommandsChangeNothing) {
    CWnd* frame = AfxGetMainWnd();
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);  // no file dialog: as if cancelled
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    // The same pointer shows that neither command replaced the main window.
    EXPECT_EQ(AfxGetMainWnd(), frame);
    EXPECT_TRUE(host_->Dialogs().empty());
    EXPECT_TRUE(host_->MessageBoxes().empty());
}

}  // namespace
