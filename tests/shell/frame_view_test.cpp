// The frame and the view as the framework creates them at start-up, and
// what their handlers do with the messages that reach them.
#include "afxrun.h"
#include "tests/shell/shell_test_support.h"
#include "win32/host_types.h"

namespace {

// Subclasses whose base creation step fails: the default processing of
// WM_CREATE, which CWnd::OnCreate hands on to, answers -1.
class FailingFrame : public CMainFrame {
    DECLARE_DYNCREATE(FailingFrame)
protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        return message == WM_CREATE ? -1 : CMainFrame::DefWindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(FailingFrame, CMainFrame)

class FailingView : public CEmbrelView {
    DECLARE_DYNCREATE(FailingView)
protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        return message == WM_CREATE ? -1 : CEmbrelView::DefWindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(FailingView, CEmbrelView)

// Notes what the printing commands reach.
struct PrintRecord {
    BOOL direct;
    BOOL preview;
    BOOL result;
};
std::vector<PrintRecord> g_prints;
int g_beginPrinting = 0;

class PrintProbeView : public CEmbrelView {
    DECLARE_DYNCREATE(PrintProbeView)
protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        BOOL result = CEmbrelView::OnPreparePrinting(pInfo);
        g_prints.push_back({pInfo->m_bDirect, pInfo->m_bPreview, result});
        return result;
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
        ++g_beginPrinting;
        CEmbrelView::OnBeginPrinting(pDC, pInfo);
    }
};
IMPLEMENT_DYNCREATE(PrintProbeView, CEmbrelView)

TEST_F(ShellTest, EachWindowDropsBrushThenCursorTheViewFirstAndHidesThePointerOnce) {
    ASSERT_TRUE(NewDocument());
    HWND frame = Frame()->m_hWnd;
    HWND view = View()->m_hWnd;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(View()->IsKindOf(RUNTIME_CLASS(CEmbrelView)));
    EXPECT_TRUE(Frame()->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    EXPECT_TRUE(Frame()->GetActiveDocument()->IsKindOf(RUNTIME_CLASS(CEmbrelDoc)));

    // The view's handler ran to its end inside the frame's base creation
    // step, so its changes come before the frame's own.
    const auto& log = win32::SetClassLongLog();
    ASSERT_EQ(log.size(), 4u);
    const HWND expectedWindow[] = {view, view, frame, frame};
    const int expectedIndex[] = {GCL_HBRBACKGROUND, GCL_HCURSOR, GCL_HBRBACKGROUND, GCL_HCURSOR};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].hwnd, expectedWindow[i]) << i;
        EXPECT_EQ(log[i].index, expectedIndex[i]) << i;
        EXPECT_EQ(log[i].newValue, 0) << i;
        EXPECT_NE(log[i].oldValue, 0u) << i;  // the framework's brush and arrow were there
    }
    // One pointer hide, after the view's two class changes.
    ASSERT_EQ(ShowCursorCalls().size(), 1u);
    EXPECT_EQ(ShowCursorCalls()[0].bShow, FALSE);
    EXPECT_EQ(ShowCursorCalls()[0].classChangesBefore, 2u);
    EXPECT_EQ(win32::CursorDisplayCount(), -1);
    EXPECT_FALSE(scripted().PointerVisible());
    for (HWND hwnd : {frame, view}) {
        EXPECT_EQ(win32::WindowClassOf(hwnd).hbrBackground, nullptr);
        EXPECT_EQ(win32::WindowClassOf(hwnd).hCursor, nullptr);
    }

    // Every view made lowers the count once more; nothing raises it.
    Frame()->DestroyWindow();
    ASSERT_TRUE(NewDocument());
    EXPECT_EQ(win32::CursorDisplayCount(), -2);
    EXPECT_EQ(ShowCursorCalls().size(), 2u);
    EXPECT_EQ(ShowCursorCalls()[1].bShow, FALSE);
}

struct FailureRow {
    const char* name;
    CRuntimeClass* frameClass;
    CRuntimeClass* viewClass;
};

class CreationFailureTest : public ShellTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(CreationFailureTest, ChangesNothingAndFailsTheCommand) {
    EXPECT_FALSE(NewDocument(GetParam().frameClass, GetParam().viewClass));
    EXPECT_TRUE(win32::SetClassLongLog().empty());
    EXPECT_TRUE(ShowCursorCalls().empty());
    EXPECT_EQ(win32::CursorDisplayCount(), 0);
    EXPECT_TRUE(scripted().PointerVisible());
    EXPECT_EQ(win32::LiveWindowCount(), 0);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_TRUE(afx::ShellCommandFailed());
    EXPECT_TRUE(scripted().Windows().empty());  // nothing reached the screen
}

INSTANTIATE_TEST_SUITE_P(
    BaseCreationReturnsMinusOne, CreationFailureTest,
    ::testing::Values(FailureRow{"Frame", RUNTIME_CLASS(FailingFrame), RUNTIME_CLASS(CEmbrelView)},
                      FailureRow{"View", RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(FailingView)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, TheFrameComesFromResource128WithNoBars) {
    ASSERT_TRUE(NewDocument());
    CFrameWnd* pFrame = Frame();
    HWND frame = pFrame->m_hWnd;

    CString title;
    pFrame->GetWindowText(title);
    EXPECT_STREQ(title, "無題 - Embrel");  // the framework's name for a new document
    EXPECT_TRUE(pFrame->IsWindowVisible());
    ASSERT_EQ(scripted().Windows().size(), 1u);
    EXPECT_EQ(scripted().Windows()[0].id, win32::HostWindow(frame));
    EXPECT_EQ(scripted().Windows()[0].title, "無題 - Embrel");
    EXPECT_EQ(scripted().Windows()[0].iconWidth, 32);

    // Icon group 128 on the frame's class.
    EXPECT_EQ(win32::WindowClassOf(frame).hIcon,
              ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)));

    // Menu 128: four pop-ups, the file menu first.
    const std::vector<win32::MenuEntry> menu = win32::MenuItems(win32::WindowMenu(frame));
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].text, "ﾌｧｲﾙ(&F)");
    ASSERT_FALSE(menu[0].items.empty());
    EXPECT_EQ(menu[0].items[0].id, static_cast<UINT>(ID_FILE_NEW));

    // Accelerators 128: fourteen entries, Ctrl+C first.
    const std::vector<ACCEL> accelerators = win32::AcceleratorEntries(pFrame->m_hAccelTable);
    ASSERT_EQ(accelerators.size(), 14u);
    const ACCEL first = accelerators[0];
    EXPECT_EQ(first.fVirt, FVIRTKEY | FNOINVERT | FCONTROL);
    EXPECT_EQ(first.key, 'C');
    EXPECT_EQ(first.cmd, ID_EDIT_COPY);

    // The view is the frame's only child: no toolbar or status bar window.
    EXPECT_EQ(win32::LiveWindowCount(), 2);
    HWND child = ::GetWindow(frame, GW_CHILD);
    EXPECT_EQ(child, View()->m_hWnd);
    EXPECT_EQ(::GetWindow(child, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(::GetDlgCtrlID(child), AFX_IDW_PANE_FIRST);
}

TEST_F(ShellTest, PaintingTheViewDrawsAndErasesNothing) {
    ASSERT_TRUE(NewDocument());
    HWND view = View()->m_hWnd;
    RECT client{};
    ::GetClientRect(view, &client);
    ASSERT_GT(client.right, 0);
    ASSERT_GT(client.bottom, 0);

    // The same paint on a window whose class keeps the framework's brush
    // does erase: the check below can see a painted background.
    HWND control = ::CreateWindowExA(
        0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), "control",
        WS_OVERLAPPED | WS_VISIBLE, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ::UpdateWindow(control);
    win32::WindowPixels painted = win32::GetWindowPixels(control);
    ASSERT_NE(painted.bits, nullptr);
    EXPECT_NE(painted.At(10, 10), 0);
    ::DestroyWindow(control);

    // The view's pixels hold a marker before the paint: any erase or drawing,
    // black included, would change it.
    HDC dc = ::GetDC(view);
    ::ReleaseDC(view, dc);
    win32::WindowPixels pixels = win32::GetWindowPixels(view);
    ASSERT_NE(pixels.bits, nullptr);
    ASSERT_GE(pixels.width, client.right);
    const BYTE kMarker = 0x5A;
    memset(const_cast<BYTE*>(pixels.bits), kMarker,
           static_cast<size_t>(pixels.width) * pixels.height);

    ::InvalidateRect(view, nullptr, TRUE);
    ::UpdateWindow(view);
    EXPECT_FALSE(win32::UpdateRegion(view));  // the paint request was handled
    pixels = win32::GetWindowPixels(view);
    ASSERT_NE(pixels.bits, nullptr);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) ASSERT_EQ(pixels.At(x, y), kMarker) << x << "," << y;
    dc = ::GetDC(view);
    EXPECT_EQ(::SendMessageA(view, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    ::ReleaseDC(view, dc);
}

TEST_F(ShellTest, MouseMovesAndCursorRequestsGetExactlyTheDefaultProcessing) {
    ASSERT_TRUE(NewDocument());
    HWND view = View()->m_hWnd;
    const WPARAM self = reinterpret_cast<WPARAM>(view);
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    const LPARAM overCaption = MAKELPARAM(HTCAPTION, WM_MOUSEMOVE);

    // With no class cursor the default sets none.
    ::SetCursor(nullptr);
    EXPECT_EQ(::SendMessageA(view, WM_SETCURSOR, self, overClient), FALSE);
    EXPECT_EQ(win32::CurrentCursor(), nullptr);

    // With one back on the class, the handler's answer follows the message's
    // own hit-test code, as the default processing's does.
    HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    ::SetClassLongA(view, GCL_HCURSOR, static_cast<LONG>(reinterpret_cast<UINT_PTR>(arrow)));
    EXPECT_EQ(::SendMessageA(view, WM_SETCURSOR, self, overClient),
              ::DefWindowProcA(view, WM_SETCURSOR, self, overClient));
    EXPECT_EQ(::SendMessageA(view, WM_SETCURSOR, self, overClient), TRUE);
    EXPECT_EQ(win32::CurrentCursor(), arrow);
    ::SetCursor(nullptr);
    EXPECT_EQ(::SendMessageA(view, WM_SETCURSOR, self, overCaption), FALSE);
    EXPECT_EQ(win32::CurrentCursor(), nullptr);
    ::SetClassLongA(view, GCL_HCURSOR, 0);

    EXPECT_EQ(::SendMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 7)),
              ::DefWindowProcA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 7)));
    EXPECT_EQ(win32::CursorDisplayCount(), -1);
}

TEST_F(ShellTest, ThePrintCommandsReachTheFrameworksHandlersAndPrintNothing) {
    ASSERT_TRUE(NewDocument(RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(PrintProbeView)));
    g_prints.clear();
    g_beginPrinting = 0;
    HWND frame = Frame()->m_hWnd;
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        EXPECT_EQ(::SendMessageA(frame, WM_COMMAND, id, 0), 1) << id;  // handled

    ASSERT_EQ(g_prints.size(), 3u);
    EXPECT_FALSE(g_prints[0].direct);
    EXPECT_FALSE(g_prints[0].preview);
    EXPECT_TRUE(g_prints[1].direct);
    EXPECT_TRUE(g_prints[2].preview);
    for (const PrintRecord& r : g_prints) EXPECT_FALSE(r.result);  // no printer: cancelled
    EXPECT_EQ(g_beginPrinting, 0);
    EXPECT_TRUE(scripted().Dialogs().empty());
    EXPECT_TRUE(scripted().MessageBoxes().empty());
}

}  // namespace
