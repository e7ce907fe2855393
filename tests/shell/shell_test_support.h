// The shell's tests: the program's own template (id 128 with the three
// classes), a log of ShowCursor calls beside USER32's log of class changes,
// and test subclasses whose base creation fails.
#pragma once

#include <vector>

#include "res/resource.h"
#include "shell/about_box.h"
#include "shell/embrel_doc.h"
#include "shell/embrel_view.h"
#include "shell/main_frame.h"
#include "tests/mfc/framework_fixture.h"

// Every ShowCursor call, as USER32 logged it.
inline const std::vector<win32::ShowCursorCall>& ShowCursorCalls() {
    return win32::ShowCursorLog();
}

class ShellTest : public FrameworkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The new-document shell command with the program's template (or with
    // other frame and view classes in its place).
    BOOL NewDocument(CRuntimeClass* pFrameClass = RUNTIME_CLASS(CMainFrame),
                     CRuntimeClass* pViewClass = RUNTIME_CLASS(CEmbrelView));
    CFrameWnd* Frame() const;
    CView* View() const;
};
