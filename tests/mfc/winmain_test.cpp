// AfxWinMain: InitInstance once; FALSE ends at once (no message loop, the
// main window destroyed), TRUE runs the loop until WM_QUIT.
#include "tests/mfc/test_classes.h"

namespace {

auto& TheApp() {
    // The cast holds only while the registered application object is an MfcTestApp.
    return static_cast<MfcTestApp&>(TestApp::Get());
}

class WinMainTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The application object outlives a single test, so a count left by the previous one would
        // carry over.
        TheApp().initInstanceCalls = 0;
    }
    void TearDown() override {
        // The lambda may hold references to the test's locals, so it is dropped before the rest of
        // the teardown.
        TheApp().initInstance = nullptr;
        FrameworkTest::TearDown();
    }
    int WinMain(std::vector<std::string> args) {
        // The program name goes in before any pointer is taken, since inserting can move the
        // strings that argv points into.
        args.insert(args.begin(), "/usr/bin/embrel");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        // argv ends with a null pointer that argc leaves out: {"-x", "y"} gives argc 3 and four
        // pointers.
        argv.push_back(nullptr);
        return AfxWinMain(static_cast<int>(args.size()), argv.data());
    }
};

TEST_F(WinMainTest, FalseEndsWithoutAMessageLoopAndTheMainWindowGoes) {
    std::string seenCommandLine;
    TheApp().initInstance = [&] {
        seenCommandLine = TheApp().m_lpCmdLine;
        TheApp().AddDocTemplate(new TTemplate);
        // Creates a document with its frame, so the checks below have a main window to see
        // destroyed.
        TheApp().OnFileNew();
        // A loop would deliver this and end with its code.
        ::PostQuitMessage(7);
        return FALSE;
    };
    EXPECT_EQ(WinMain({"-x", "y"}), 0);
    EXPECT_EQ(TheApp().initInstanceCalls, 1);
    EXPECT_EQ(seenCommandLine, "-x y");
    EXPECT_EQ(TheApp().m_pMainWnd, nullptr);
    EXPECT_EQ(win32::LiveWindowCount(), 0);
}

TEST_F(WinMainTest, TrueRunsTheLoopUntilQuitAndEndsWithItsCode) {
    TheApp().initInstance = [] {
        ::PostQuitMessage(7);
        return TRUE;
    };
    EXPECT_EQ(WinMain({}), 7);
    EXPECT_EQ(TheApp().initInstanceCalls, 1);
}

TEST_F(WinMainTest, ClosingTheMainWindowEndsTheLoop) {
    TheApp().initInstance = [] {
        TheApp().AddDocTemplate(new TTemplate);
        TheApp().OnFileNew();
        // Posted rather than sent, so it waits in the queue until InitInstance has returned and
        // the loop runs.
        TheApp().m_pMainWnd->PostMessage(WM_COMMAND, 0xE141);  // ID_APP_EXIT
        return TRUE;
    };
    EXPECT_EQ(WinMain({}), 0);
    EXPECT_EQ(TheApp().m_pMainWnd, nullptr);
    EXPECT_EQ(win32::LiveWindowCount(), 0);
}

}  // namespace
