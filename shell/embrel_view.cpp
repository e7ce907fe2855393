/*
 * Creates the view window and passes nearly everything else to the framework. Creation is the one
 * step with its own effect; print commands go to CView, and mouse messages go to the default
 * window procedure.
 */
#include "shell/embrel_view.h"

#include "res/resource.h"

IMPLEMENT_DYNCREATE(CEmbrelView, CView)

BEGIN_MESSAGE_MAP(CEmbrelView, CView)
ON_WM_CREATE()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CEmbrelView::CEmbrelView() {}

CEmbrelView::~CEmbrelView() {}

BOOL CEmbrelView::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

int CEmbrelView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1) return -1;

    // Done only after the base class has succeeded, as m_hWnd must exist. These calls change the
    // window class, not just this one window.
    SetClassLongA(m_hWnd, GCL_HBRBACKGROUND, 0);
    SetClassLongA(m_hWnd, GCL_HCURSOR, 0);
    ShowCursor(FALSE);
    return 0;
}

void CEmbrelView::OnDraw(CDC* /*pDC*/) {}

BOOL CEmbrelView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CEmbrelView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CEmbrelView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CEmbrelView::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
    Default();
}

BOOL CEmbrelView::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
    return static_cast<BOOL>(Default());
}
