// CEmbrelView: the frame's client window. It draws nothing and, like the
// frame, drops its class's brush and cursor; it also hides the pointer.
#pragma once

#include <afxwin.h>

class CEmbrelView : public CView {
protected:  // created from its run-time class only
    CEmbrelView();
    DECLARE_DYNCREATE(CEmbrelView)

public:
    virtual ~CEmbrelView();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void OnDraw(CDC* pDC);

protected:
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
