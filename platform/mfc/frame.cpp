// CFrameWnd: loading a frame from its resources, building its view from the
// create context, the active view, its title, and command routing.
#include "afximpl.h"

// Creates a frame window with its menu, icon, accelerators and view, then keeps the view sized,
// the caption current and commands routed. LoadFrame calls Create, and while the window is being
// created OnCreate receives the create context and builds the view through OnCreateClient and
// CreateView. InitialUpdateFrame runs afterwards: it makes the pane the active view, and the
// title, GetActiveDocument and command routing all depend on that pointer. A frame owns itself and
// is deleted in PostNcDestroy, so it must come from new and must not be used after a failed
// creation.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() : m_hAccelTable(nullptr), m_nIDHelp(0), m_pViewActive(nullptr) {}

CFrameWnd::~CFrameWnd() {
    // The table was the frame's own (LoadFrame); the menu goes with the window.
    if (m_hAccelTable != nullptr) ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // A class chosen by the caller is kept; GetIconWndClass passes none in order to learn the
    // default.
    if (cs.lpszClass == nullptr) cs.lpszClass = afx::FrameOrViewClass();
    // "Document - Application", the order Windows 95 titles use.
    if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext) {
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        hMenu = ::LoadMenuA(AfxGetInstanceHandle(), lpszMenuName);
        if (hMenu == nullptr) {
            // No window exists yet to trigger this, so it is called by hand; a failed Create then
            // deletes the frame on this path too.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    // CW_USEDEFAULT in the corner means the system's place and size.
    const bool useDefault = rect.left == CW_USEDEFAULT;
    // A rect of (10, 20, 110, 70) gives x 10, y 20, width 100 and height 50. With rectDefault all
    // four become CW_USEDEFAULT.
    const int x = useDefault ? CW_USEDEFAULT : rect.left;
    const int y = useDefault ? CW_USEDEFAULT : rect.top;
    const int cx = useDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = useDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    // pContext travels as the creation parameter and comes back in OnCreate as lpCreateParams, so
    // the view is made before this call returns.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, pContext)) {
        // The frame may be gone (PostNcDestroy); the menu went with its window
        // if it got one, and is freed here if it never did.
        if (::IsMenu(hMenu)) ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

LPCSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource) {
    HICON hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDResource));
    // With null, Create passes no class and PreCreateWindow picks the default one.
    if (hIcon == nullptr) return nullptr;
    // The class PreCreateWindow would choose, with the frame's icon.
    CREATESTRUCT cs{};
    cs.style = static_cast<LONG>(dwDefaultStyle);
    // Run on a scratch structure before any window exists, so an override must not rely on m_hWnd
    // here.
    PreCreateWindow(cs);
    WNDCLASSA wndcls{};
    if (cs.lpszClass == nullptr || !::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wndcls))
        return nullptr;
    // The default class already has this icon, so no new class is needed; otherwise its style,
    // cursor and background are copied into one that does.
    if (wndcls.hIcon == hIcon) return cs.lpszClass;
    return AfxRegisterWndClass(wndcls.style, wndcls.hCursor, wndcls.hbrBackground, hIcon);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    // One resource ID serves the title string, the icon, the menu and the accelerator table.
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, CDocTemplate::windowTitle);

    LPCSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // A copy, because Create assigns its window name to m_strTitle and should not be handed that
    // string's own buffer.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE;  // the frame deleted itself in PostNcDestroy

    // Loaded only after Create succeeds, as a failed one has deleted the frame and this member
    // with it. A missing table leaves null, which PreTranslateMessage allows for.
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDResource));
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // Returning -1 from WM_CREATE makes Windows destroy the window, so a view that cannot be made
    // fails the whole frame.
    if (!OnCreateClient(lpcs, pContext)) return -1;
    // The view was created with an empty rectangle and gets its real size here.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // Without a context or a view class the frame is created empty, which counts as success.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        if (CreateView(pContext, AFX_IDW_PANE_FIRST) == nullptr) return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr) return nullptr;
    // Any CWnd may fill the pane; InitialUpdateFrame checks for a CView before making it active.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    CWnd* pView = static_cast<CWnd*>(pObject);
    // A view that fails its creation deletes itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID,
                       pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::RecalcLayout(BOOL) {
    // The pane fills the client area (the frame has no bars).
    CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_FIRST);
    // The search reaches nested windows too, so the parent is checked to avoid resizing a pane
    // inside another child. During creation there may be no pane yet.
    if (pPane == nullptr || pPane->GetParent() != this) return;
    CRect rect;
    GetClientRect(&rect);
    ::MoveWindow(pPane->m_hWnd, 0, 0, rect.Width(), rect.Height(), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    Default();
    // A minimised frame has no useful client area, and laying out then would shrink the pane to
    // nothing.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL) {
    // Only the pointer is recorded; the caption is not refreshed here.
    m_pViewActive = pViewNew;
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* pView = GetActiveView();
    // On the first call no view is active yet, so the pane made by CreateView is looked up by its
    // ID. Later calls keep the active view.
    if (pView == nullptr) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            SetActiveView(pView, FALSE);
        }
    }
    // For a hidden frame the view's initial update is skipped and the start-up show command stays
    // unused.
    if (bMakeVisible) {
        if (pView != nullptr) pView->OnInitialUpdate();
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;  // the start-up's show command, once
            // With -1 stored, the next call lets ActivateFrame choose, so a maximised start is not
            // repeated.
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
    }
    if (pDoc != nullptr) pDoc->UpdateFrameCounts();
    // Also covers a frame with no document or no active view, which UpdateFrameCounts would not
    // reach.
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // A visible window keeps its present size and state with SW_SHOW; a hidden one is shown at its
    // normal size.
    if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CString strTitle = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    // With document title "Notes" and frame title "App" the caption is "Notes - App"; if one of
    // these conditions fails it is just "App".
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pDoc != nullptr &&
        !pDoc->GetTitle().IsEmpty())
        strTitle = pDoc->GetTitle() + " - " + m_strTitle;
    CString strOld;
    GetWindowText(strOld);
    // An unchanged caption is not set again, which saves needless redrawing as this is called
    // often.
    if (!(strOld == strTitle)) SetWindowText(strTitle);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active view first (and through it its document and template),
    // then the frame itself, then the application.
    CView* pView = GetActiveView();
    // TRUE means the command was handled, and it stops the search before the frame or the
    // application sees it.
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // Only keyboard messages can match an accelerator. A match sends the command to this window,
    // and TRUE tells the caller that the key is used up.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0;
    return FALSE;
}

void CFrameWnd::PostNcDestroy() {
    // Nothing may touch the frame after this, including the method that led here.
    delete this;
}
