/*
 * Stub view, document, template, frame and application classes whose command handlers append a tag
 * to one shared log. Their message maps overlap: the farther along the route a class stands, the
 * more ids it maps, so the id sent decides which class takes it. With the full route present,
 * kRoute + 2 passes the view and the document and logs "template". Nothing here clears the log or
 * the static fields, so their contents last until a test resets them.
 */
#include "tests/mfc/test_classes.h"

#include "res/resource.h"

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

MfcTestApp theTestApp;

// --- document

IMPLEMENT_DYNCREATE(TDoc, CDocument)

BEGIN_MESSAGE_MAP(TDoc, CDocument)
ON_COMMAND(kRoute + 0, OnRoute)
ON_COMMAND(kRoute + 1, OnRoute)
END_MESSAGE_MAP()

bool TDoc::s_loading = false;
DWORD TDoc::s_position = 0;
BOOL TDoc::s_newResult = TRUE;

void TDoc::Serialize(CArchive& ar) {
    s_loading = ar.IsLoading();
    // An archive with no file behind it records position 0.
    s_position = ar.GetFile() ? ar.GetFile()->GetPosition() : 0;
    Calls().push_back("doc:serialize");
}

BOOL TDoc::OnNewDocument() {
    // The base class goes first; s_newResult counts only once it has succeeded.
    if (!CDocument::OnNewDocument()) return FALSE;
    return s_newResult;
}

void TDoc::OnRoute() {
    Calls().push_back("doc");
}

// --- view

IMPLEMENT_DYNCREATE(TView, CView)

BEGIN_MESSAGE_MAP(TView, CView)
ON_COMMAND(kRoute + 0, OnRoute)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

CPrintInfo TView::s_lastInfo;

void TView::OnDraw(CDC*) {
    Calls().push_back("view:draw");
}

BOOL TView::OnPreparePrinting(CPrintInfo* pInfo) {
    // Copied before DoPreparePrinting runs, so tests see the flags as they were passed in.
    s_lastInfo = *pInfo;
    Calls().push_back("view:prepare");
    return DoPreparePrinting(pInfo);
}

void TView::OnBeginPrinting(CDC*, CPrintInfo*) {
    Calls().push_back("view:begin");
}

void TView::OnRoute() {
    Calls().push_back("view");
}

// --- frame

IMPLEMENT_DYNCREATE(TFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(TFrame, CFrameWnd)
ON_COMMAND(kRoute + 0, OnRoute)
ON_COMMAND(kRoute + 1, OnRoute)
ON_COMMAND(kRoute + 2, OnRoute)
ON_COMMAND(kRoute + 3, OnRoute)
END_MESSAGE_MAP()

void TFrame::OnRoute() {
    Calls().push_back("frame");
}

// --- template

BEGIN_MESSAGE_MAP(TTemplate, CSingleDocTemplate)
ON_COMMAND(kRoute + 0, OnRoute)
ON_COMMAND(kRoute + 1, OnRoute)
ON_COMMAND(kRoute + 2, OnRoute)
END_MESSAGE_MAP()

TTemplate::TTemplate(CRuntimeClass* pViewClass)
    : CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(TDoc), RUNTIME_CLASS(TFrame), pViewClass) {}

void TTemplate::OnRoute() {
    Calls().push_back("template");
}

// --- application

BEGIN_MESSAGE_MAP(MfcTestApp, TestApp)
ON_COMMAND(kRoute + 0, OnRoute)
ON_COMMAND(kRoute + 1, OnRoute)
ON_COMMAND(kRoute + 2, OnRoute)
ON_COMMAND(kRoute + 3, OnRoute)
ON_COMMAND(kRoute + 4, OnRoute)
ON_COMMAND(ID_FILE_NEW, OnNewFromMap)
END_MESSAGE_MAP()

BOOL MfcTestApp::InitInstance() {
    ++initInstanceCalls;
    // Calling an empty std::function would throw, so a test that sets none gets FALSE.
    return initInstance ? initInstance() : FALSE;
}

void MfcTestApp::OnRoute() {
    Calls().push_back("app");
}

void MfcTestApp::OnNewFromMap() {
    Calls().push_back("app:new");
    CWinApp::OnFileNew();
}
