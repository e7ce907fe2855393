/*
 * Clears the preset new-document result on both sides of each test, and starts the shell by adding
 * a template and running the default shell command.
 */
#include "tests/shell/shell_test_support.h"

#include "afxtesting.h"

TestApp theShellTestApp;

void ShellTest::SetUp() {
    FrameworkTest::SetUp();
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
    // Null when there is no main frame, so a test may ask after a failed start.
    return Frame() ? Frame()->GetActiveView() : nullptr;
}
