#include "tests/shell/shell_test_support.h"

#include "afxtesting.h"

TestApp theShellTestApp;

std::vector<ShowCursorCall>& ShowCursorCalls() {
    static std::vector<ShowCursorCall> calls;
    return calls;
}

// The test executable links with --wrap for ShowCursor(int): every call the
// program makes comes here first.
extern "C" int __real__Z10ShowCursori(BOOL bShow);
extern "C" int __wrap__Z10ShowCursori(BOOL bShow) {
    ShowCursorCalls().push_back({bShow, win32::SetClassLongLog().size()});
    return __real__Z10ShowCursori(bShow);
}

void ShellTest::SetUp() {
    FrameworkTest::SetUp();
    ShowCursorCalls().clear();
    afx::testing::SetNewDocumentResult(std::nullopt);
}

void ShellTest::TearDown() {
    afx::testing::SetNewDocumentResult(std::nullopt);
    FrameworkTest::TearDown();
}

BOOL ShellTest::NewDocument(CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass) {
    app().AddDocTemplate(
        new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CEmbrelDoc), pFrameClass, pViewClass));
    CCommandLineInfo cmdInfo;
    return app().ProcessShellCommand(cmdInfo);
}

CFrameWnd* ShellTest::Frame() const {
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

CView* ShellTest::View() const {
    return Frame() ? Frame()->GetActiveView() : nullptr;
}
