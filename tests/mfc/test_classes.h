// Small document, frame, view, template and application classes for the
// framework's tests: each handler notes that it ran, so tests can see what
// the framework's dispatch and routing reached.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/mfc/framework_fixture.h"

// What ran, in order ("view", "doc:serialize" ...).
std::vector<std::string>& Calls();

// Command ids for routing: id kRoute + n is handled by the first n + 1
// targets of the routing order, counted from the end (the application
// handles all five, the view only the first).
constexpr UINT kRoute = 0x8001;

class TDoc : public CDocument {
    DECLARE_DYNCREATE(TDoc)
public:
    virtual void Serialize(CArchive& ar);
    virtual BOOL OnNewDocument();
    // What the last Serialize saw.
    static bool s_loading;
    static DWORD s_position;
    static BOOL s_newResult;  // what OnNewDocument answers

protected:
    afx_msg void OnRoute();
    DECLARE_MESSAGE_MAP()
};

class TView : public CView {
    DECLARE_DYNCREATE(TView)
public:
    virtual void OnDraw(CDC* pDC);
    // The last print preparation's flags.
    static CPrintInfo s_lastInfo;

protected:
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    afx_msg void OnRoute();
    DECLARE_MESSAGE_MAP()
};

class TFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TFrame)
protected:
    afx_msg void OnRoute();
    DECLARE_MESSAGE_MAP()
};

class TTemplate : public CSingleDocTemplate {
public:
    TTemplate(CRuntimeClass* pViewClass = RUNTIME_CLASS(TView));

protected:
    afx_msg void OnRoute();
    DECLARE_MESSAGE_MAP()
};

class MfcTestApp : public TestApp {
public:
    virtual BOOL InitInstance();
    std::function<BOOL()> initInstance;  // what InitInstance does
    int initInstanceCalls = 0;

protected:
    afx_msg void OnRoute();
    afx_msg void OnNewFromMap();
    DECLARE_MESSAGE_MAP()
};
