// Window classes, creation and destruction with their messages, and the
// window tree.
#include "user32_fixture.h"

namespace {

using Classes = User32Test;
using Creation = User32Test;

TEST_F(Classes, RegisterOnceByNameWithoutRegardToCase) {
    EXPECT_NE(Register("AfxFrame"), 0);
    // The same name in capitals counts as taken, so the second registration returns 0. The lookup
    // below ignores case too, yet gives back the spelling that was registered first.
    EXPECT_EQ(Register("AFXFRAME"), 0);
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, "afxframe", &wc));
    EXPECT_EQ(wc.lpfnWndProc, &User32Test::Proc);
    EXPECT_STREQ(wc.lpszClassName, "AfxFrame");
    EXPECT_FALSE(GetClassInfoA(nullptr, "Other", &wc));
}

TEST_F(Classes, SetClassLongReturnsTheOldValueAndChangesEveryWindowOfTheClass) {
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    Register("Shared", brush, arrow);
    HWND a = Create("Shared");
    HWND b = Create("Shared");
    ASSERT_TRUE(a && b);

    EXPECT_EQ(SetClassLongA(a, GCL_HBRBACKGROUND, 0), Value(brush));
    EXPECT_EQ(SetClassLongA(a, GCL_HCURSOR, 0), Value(arrow));
    EXPECT_EQ(win32::WindowClassOf(b).hbrBackground, nullptr);
    EXPECT_EQ(win32::WindowClassOf(b).hCursor, nullptr);
    EXPECT_EQ(SetClassLongA(b, GCL_HBRBACKGROUND, 0), 0u);  // already gone

    const auto& log = win32::SetClassLongLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].index, GCL_HBRBACKGROUND);
    EXPECT_EQ(log[1].index, GCL_HCURSOR);
    EXPECT_EQ(log[1].hwnd, a);
    EXPECT_EQ(log[1].oldValue, Value(arrow));
    DeleteObject(brush);
}

TEST_F(Classes, ASystemColourBrushReadsBackAsItsValue) {
    Register("Framed", reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    HWND w = Create("Framed");
    // A system colour brush is a small number, not an object, so it must come back unchanged and
    // with no handle made from it.
    EXPECT_EQ(SetClassLongA(w, GCL_HBRBACKGROUND, 0), static_cast<DWORD>(COLOR_WINDOW + 1));
}

TEST_F(Classes, UnregisterWaitsForTheLastWindow) {
    Register("Busy");
    HWND w = Create("Busy");
    EXPECT_FALSE(UnregisterClassA("Busy", nullptr));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassA("Busy", nullptr));
    // With the class gone the name is unknown, so creation fails.
    EXPECT_EQ(Create("Busy"), nullptr);
}

TEST_F(Creation, SendsNcCreateCreateSizeMoveWithTheCreateStruct) {
    Register("Frame");
    int marker = 0;
    CREATESTRUCTA seen{};
    handlers_[WM_CREATE] = [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        // The structure is only good while the message is being handled, so it is copied for the
        // checks that follow.
        seen = *reinterpret_cast<CREATESTRUCTA*>(lParam);
        return 0;
    };
    HWND w = CreateWindowExA(WS_EX_CLIENTEDGE, "Frame", "Embrel", WS_OVERLAPPEDWINDOW, 10, 20, 300,
                             200, nullptr, nullptr, nullptr, &marker);
    ASSERT_NE(w, nullptr);
    // With no filter Messages returns everything, so this is the complete sequence. The window is
    // created hidden, so no WM_SHOWWINDOW appears in it.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(seen.lpCreateParams, &marker);
    EXPECT_EQ(seen.x, 10);
    EXPECT_EQ(seen.y, 20);
    EXPECT_EQ(seen.cx, 300);
    EXPECT_EQ(seen.cy, 200);
    EXPECT_EQ(static_cast<DWORD>(seen.style), static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(seen.dwExStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_STREQ(seen.lpszName, "Embrel");
    EXPECT_STREQ(seen.lpszClass, "Frame");

    char title[16];
    // The count leaves out the terminator: six letters, though seven bytes are written.
    EXPECT_EQ(GetWindowTextA(w, title, sizeof title), 6);
    EXPECT_STREQ(title, "Embrel");
    RECT r;
    GetClientRect(w, &r);
    // The client area is the full 300 x 200 asked for; nothing is taken off for the caption,
    // border or client edge.
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);
    EXPECT_EQ(win32::LiveWindowCount(), 1);
}

// A refusal in WM_NCCREATE ends with WM_NCDESTROY only (WM_CREATE never came),
// -1 from WM_CREATE with a full destruction; either way nothing is left.
TEST_F(Creation, RefusedCreationDestroysTheWindowAndReturnsNull) {
    struct Case {
        UINT refusedBy;
        LRESULT answer;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
        {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
    };
    Register("Refuser");
    for (const Case& c : cases) {
        log_.clear();
        handlers_.clear();
        handlers_[c.refusedBy] = [&](HWND, WPARAM, LPARAM) { return c.answer; };
        EXPECT_EQ(Create("Refuser"), nullptr);
        EXPECT_EQ(Messages(), c.expected);
        ASSERT_FALSE(log_.empty());
        EXPECT_FALSE(win32::IsLiveWindow(log_.front().hwnd));
        EXPECT_EQ(win32::LiveWindowCount(), 0);
    }
}

TEST_F(Creation, ChildMadeInsideAFailedCreateGoesWithItsParent) {
    Register("Parent");
    Register("Child");
    HWND child = nullptr;
    bool inParent = false;
    handlers_[WM_CREATE] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        if (inParent) return 0;  // the child's own WM_CREATE
        inParent = true;
        child = Create("Child", WS_CHILD | WS_VISIBLE, hwnd, 0xE900);
        return -1;
    };
    EXPECT_EQ(Create("Parent"), nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(win32::IsLiveWindow(child));
    EXPECT_EQ(win32::LiveWindowCount(), 0);
}

TEST_F(Creation, DestructionSendsDestroyParentFirstAndNcDestroyChildFirst) {
    Register("Parent");
    Register("Child");
    HWND parent = Create("Parent");
    HWND child = Create("Child", WS_CHILD, parent, 0xE900);
    ASSERT_TRUE(parent && child);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), child);
    EXPECT_EQ(GetDlgCtrlID(child), 0xE900);
    EXPECT_TRUE(IsChild(parent, child));

    log_.clear();
    EXPECT_TRUE(DestroyWindow(parent));
    const std::vector<Received> expected{
        {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(log_, expected);
    EXPECT_FALSE(win32::IsLiveWindow(child));
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(Creation, ChildNeedsALiveParentAndCloseDestroys) {
    Register("Lone");
    EXPECT_EQ(Create("Lone", WS_CHILD, nullptr), nullptr);
    EXPECT_EQ(Create("NoSuchClass"), nullptr);
    HWND w = Create("Lone");
    SendMessageA(w, WM_CLOSE, 0, 0);  // the default for WM_CLOSE
    EXPECT_FALSE(win32::IsLiveWindow(w));
}

TEST_F(Creation, WindowLongsKeepStyleUserDataAndProcedure) {
    Register("Longs");
    HWND w = Create("Longs", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)),
              static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    SetWindowLongPtrA(w, GWLP_USERDATA, 0x1234);
    EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), 0x1234);
    auto other = [](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_USER ? 7 : 0; };
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+other)));
    EXPECT_EQ(old, &User32Test::Proc);
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 7);
}

}  // namespace
