// CMainFrame: the application's main frame window. Its window class loses
// its background brush and cursor as soon as the frame is created, so the
// frame paints nothing over the picture and shows no pointer.
#pragma once

#include <afxwin.h>
#include <afxext.h>

class CMainFrame : public CFrameWnd {
protected:  // created from its run-time class only
    CMainFrame();
    DECLARE_DYNCREATE(CMainFrame)

public:
    virtual ~CMainFrame();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

protected:
    CStatusBar m_statusBar;
    CToolBar m_toolBar;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
