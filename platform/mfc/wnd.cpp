// CWnd: the HWND -> CWnd map, the framework's window procedure, dispatch
// through the message maps, creation, and the framework's window classes.
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "afximpl.h"

namespace {

// Windows the framework made, by handle. Never destroyed: a window object
// that outlives static destruction (the application's, say) still finds it.
std::map<HWND, CWnd*>& PermanentMap() {
    static auto* map = new std::map<HWND, CWnd*>;
    return *map;
}

// Wrappers for windows the framework did not make (FromHandle).
std::map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static auto* map = new std::map<HWND, std::unique_ptr<CWnd>>;
    return *map;
}

}  // namespace

namespace afx {
ThreadState& State() {
    static auto* state = new ThreadState;  // lives on through static destruction
    return *state;
}
}  // namespace afx

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr) {}

CWnd::~CWnd() {
    // A wrapper made by FromHandle also holds a handle, but the map does not name it as the owner,
    // so deleting the wrapper leaves the window alone. Detaching before DestroyWindow keeps the
    // messages of the destruction away from an object that is already half gone.
    if (m_hWnd != nullptr && PermanentMap().count(m_hWnd) && PermanentMap()[m_hWnd] == this) {
        // Destroyed while its window lives: take the window down too, as
        // nothing could dispatch its messages any more.
        HWND hWnd = Detach();
        ::DestroyWindow(hWnd);
    }
    // An object deleted while it still waits for its first message must not be attached by
    // AfxWndProc later.
    if (afx::State().wndInit == this) afx::State().wndInit = nullptr;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
    auto& map = PermanentMap();
    auto it = map.find(hWnd);
    return it == map.end() ? nullptr : it->second;
}

// Prefers the object that owns the window. Otherwise it hands out a plain CWnd held by the
// temporary map, the same one on each call until Attach drops it, so callers must neither delete
// it nor keep it for long.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr) return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
    auto& temps = TemporaryMap();
    auto& slot = temps[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        // Set directly, not through Attach: the wrapper must stay out of the permanent map, or the
        // window's messages would be dispatched to it.
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

// Refuses a null handle and an object that already has a window, since overwriting m_hWnd would
// leave the old map entry pointing here.
BOOL CWnd::Attach(HWND hWndNew) {
    if (hWndNew == nullptr || m_hWnd != nullptr) return FALSE;
    m_hWnd = hWndNew;
    PermanentMap()[hWndNew] = this;
    // Pointers FromHandle gave out earlier for this handle end here; later calls find the
    // permanent object.
    TemporaryMap().erase(hWndNew);
    return TRUE;
}

// Breaks the link without destroying the window, and returns the handle, or null if there was
// none. The entry is erased only if it names this object, so a wrapper cannot unhook the real
// owner.
HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto& map = PermanentMap();
        auto it = map.find(hWnd);
        if (it != map.end() && it->second == this) map.erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

// Points at the shared state, not at a copy: the content changes while a nested message is
// dispatched and comes back afterwards. Time and position are zero for dispatched messages.
const MSG* PASCAL CWnd::GetCurrentMessage() {
    return &afx::State().lastSentMsg;
}

// Dispatches one message to pWnd, keeping it as the current message for
// Default (restored afterwards, as messages nest).
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    afx::ThreadState& state = afx::State();
    MSG saved = state.lastSentMsg;
    state.lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {}};
    // The object may delete itself in here (CView does in PostNcDestroy), so nothing after this
    // call may touch pWnd.
    LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    afx::State().lastSentMsg = saved;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr) {
        // The first message of a window that CreateEx is making: from now on
        // it is that CWnd's.
        afx::ThreadState& state = afx::State();
        // With no creation pending, the handle belongs to a window already detached from its
        // object, or one the framework did not create: default handling is all it can get.
        if (state.wndInit == nullptr) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
        pWnd = state.wndInit;
        // Cleared before the message is dispatched, because a handler may create child windows,
        // which need the slot for themselves. CreateEx also reads the cleared slot as a sign that
        // the window was attached.
        state.wndInit = nullptr;
        pWnd->Attach(hWnd);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// The return value says whether the message was handled and *pResult what the handler answered, so
// a handler returning 0 still keeps WindowProc from calling DefWindowProc. Commands skip the
// lookup here and travel through OnCommand and OnCmdMsg.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        if (pResult) *pResult = 1;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), message, 0, 0);
    if (pEntry == nullptr) return FALSE;
    LRESULT lResult = pEntry->pfn(this, wParam, lParam);
    if (pResult) *pResult = lResult;
    return TRUE;
}

// An accelerator's wParam of 0x00010064 with lParam 0 gives nID 0x64, and its code 1 becomes
// CN_COMMAND. From a control, lParam holds the window handle, so the same 1 stays a notification
// code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    // Menus (0) and accelerators (1) both send plain commands.
    if (lParam == 0) nCode = CN_COMMAND;
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// The point where a derived class lengthens the command route: CView calls this first and offers
// what is left to its document.
BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived, so a handler that alters its own parameters does not change
// what the default handling sees.
LRESULT CWnd::Default() {
    const MSG& msg = afx::State().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// An override may edit the structure, and CreateEx builds the window from the edited values.
// Returning FALSE cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}
BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}
void CWnd::DoDataExchange(CDataExchange*) {}
// The last call made on the object once its window is gone, or was not made at all, so an override
// may delete it, as CView does. Doing nothing here suits objects owned elsewhere, such as members
// or locals.
void CWnd::PostNcDestroy() {}

// Turns the rectangle's corners into a position and size: (10, 20, 110, 70) becomes 100 wide and
// 50 high at (10, 20). For a child window the menu argument carries the control id, and pContext
// reaches OnCreate as lpCreateParams.
BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // May delete this object, so the function returns without touching a member.
        PostNcDestroy();
        return FALSE;
    }

    afx::ThreadState& state = afx::State();
    // Tells AfxWndProc which object the next unknown handle belongs to. It has to be set before
    // CreateWindowExA, which sends the first messages before it returns.
    state.wndInit = this;
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window that never got a message was never attached, so nothing
    // destroyed it: clean up as its destruction would have. One that did
    // and then failed its creation has been through PostNcDestroy already
    // (and may be deleted): touch nothing.
    const bool neverAttached = state.wndInit == this;
    if (neverAttached) {
        state.wndInit = nullptr;
        PostNcDestroy();
    }
    // Answered from the local handle, as the object may be deleted by now.
    return hWnd != nullptr;
}

// The object may be deleted before this returns, because the destruction reaches OnNcDestroy and
// PostNcDestroy; a caller must not use it afterwards unless it knows who owns it.
BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::OnNcDestroy() {
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr && pThread->m_pMainWnd == this) {
        // The main window going ends the message loop.
        ::PostQuitMessage(0);
        pThread->m_pMainWnd = nullptr;
    }
    // The order matters: Default needs m_hWnd, which Detach clears, and PostNcDestroy may delete
    // the object, so it comes last.
    Default();
    Detach();
    PostNcDestroy();
}

int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const {
    int n = ::GetWindowTextLengthA(m_hWnd);
    // One byte more than the length, for the terminator: 5 characters need 6. Assigning through
    // c_str() drops the padding if the text turns out shorter.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowTextA(m_hWnd, text.data(), n + 1);
    rString = text.c_str();
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}
CWnd* CWnd::GetParent() const {
    return CWnd::FromHandle(::GetParent(m_hWnd));
}
DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
}

// Starts at the parent, so a frame does not find itself. Wrappers for foreign windows are plain
// CWnd objects and fail the class test, which is what makes the cast valid.
CFrameWnd* CWnd::GetParentFrame() const {
    for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent())
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
    return nullptr;
}

// Looks at the direct children before going deeper: if the first child contains a window with id 7
// and its sibling has id 7 itself, the sibling is returned.
CWnd* CWnd::GetDescendantWindow(int nID) const {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == nID) return CWnd::FromHandle(child);
    }
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (CWnd* found = CWnd::FromHandle(child)->GetDescendantWindow(nID)) return found;
    }
    return nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

// The name is built from the arguments, so equal arguments share one registered class and
// different ones get separate classes. Null means the registration failed.
LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                  HICON hIcon) {
    // Names stay valid for the process: window classes keep pointing at them.
    static std::set<std::string>& names = *new std::set<std::string>;
    char name[96];
    // With 64-bit pointers printed as 0x and up to 16 digits, the longest name is 4 + 4 * 18 + 8 +
    // 4 = 88 characters, which fits with its terminator.
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p",
                  static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                  static_cast<void*>(hIcon));
    // Inserting a name that is already there yields the stored one, and set elements do not move
    // as others are added, so the pointer stays good.
    LPCSTR stored = names.insert(name).first->c_str();
    WNDCLASSA wndcls{};
    if (::GetClassInfoA(AfxGetInstanceHandle(), stored, &wndcls)) return stored;
    wndcls.style = nClassStyle;
    wndcls.lpfnWndProc = AfxWndProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = stored;
    return ::RegisterClassA(&wndcls) ? stored : nullptr;
}

namespace afx {
// "AfxFrameOrView": registered when first needed (and again after the
// window system forgot it).
LPCSTR FrameOrViewClass() {
    WNDCLASSA wndcls{};
    if (::GetClassInfoA(AfxGetInstanceHandle(), AFX_WNDFRAMEORVIEW, &wndcls))
        return AFX_WNDFRAMEORVIEW;
    // Asks for double-click messages and for a full repaint whenever the width or height changes.
    wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wndcls.lpfnWndProc = AfxWndProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // Windows accepts a system colour index plus one in place of a brush; the added one keeps
    // index 0 distinct from a null brush.
    wndcls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    wndcls.lpszClassName = AFX_WNDFRAMEORVIEW;
    return ::RegisterClassA(&wndcls) ? AFX_WNDFRAMEORVIEW : nullptr;
}
}  // namespace afx
