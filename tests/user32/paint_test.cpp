// DefWindowProc's defaults for the cursor, the background and painting,
// with and without a class brush and cursor, observed on the pixels behind
// the window's device context.
#include "user32_fixture.h"

namespace {

using Defaults = User32Test;

// A window whose backing pixels all hold the nearest match of `marker`.
HWND MarkedWindow(HWND w, COLORREF marker) {
    HDC dc = GetDC(w);
    RECT r;
    GetClientRect(w, &r);
    HBRUSH brush = CreateSolidBrush(marker);
    FillRect(dc, &r, brush);
    // FillRect takes the brush as an argument and it is never selected into the DC, so it can go
    // as soon as the fill is done.
    DeleteObject(brush);
    ReleaseDC(w, dc);
    return w;
}

// The caller must have registered the class "Probe" first, or there is no window to paint. One
// pixel is enough, so the probe is 1 x 1.
BYTE PixelOf(COLORREF color) {
    // The index a colour lands on in a window DC, found by painting it.
    HWND probe = CreateWindowExA(0, "Probe", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr);
    MarkedWindow(probe, color);
    // Read before DestroyWindow, while the probe still has pixels.
    BYTE value = win32::GetWindowPixels(probe).At(0, 0);
    DestroyWindow(probe);
    return value;
}

TEST_F(Defaults, PaintErasesWithTheClassBrushOnlyWhenThereIsOne) {
    Register("Probe");
    const BYTE red = PixelOf(RGB(255, 0, 0));
    const BYTE white = PixelOf(RGB(255, 255, 255));
    ASSERT_NE(red, white);
    HBRUSH whiteBrush = CreateSolidBrush(RGB(255, 255, 255));
    struct Case {
        const char* cls;
        HBRUSH brush;
        BYTE after;
    };
    const Case cases[] = {
        {"Brushed", whiteBrush, white},
        {"SystemColour", reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), white},
        {"Bare", nullptr, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Register(c.cls, c.brush);
        HWND w = MarkedWindow(Create(c.cls), RGB(255, 0, 0));
        ShowWindow(w, SW_SHOW);  // everything to repaint, background included
        const std::optional<RECT> due = win32::UpdateRegion(w);
        ASSERT_TRUE(due);
        EXPECT_EQ(due->right, 100);
        UpdateWindow(w);
        auto pixels = win32::GetWindowPixels(w);
        EXPECT_EQ(pixels.At(0, 0), c.after);
        EXPECT_EQ(pixels.At(99, 49), c.after);
        EXPECT_FALSE(win32::UpdateRegion(w));  // WM_PAINT's default validated it
    }
    DeleteObject(whiteBrush);
}

TEST_F(Defaults, EraseBackgroundAnswersWhetherItErased) {
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    Register("Brushed", brush);
    Register("Bare");
    HWND brushed = Create("Brushed");
    HWND bare = Create("Bare");
    HDC dc = GetDC(brushed);
    // The DC to erase travels in wParam. A nonzero answer means the background is done; without a
    // class brush the default answers 0 and leaves it to the painter.
    EXPECT_NE(SendMessageA(brushed, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    ReleaseDC(brushed, dc);
    dc = GetDC(bare);
    EXPECT_EQ(SendMessageA(bare, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    ReleaseDC(bare, dc);

    // BeginPaint tells the painter the background is still to be done.
    InvalidateRect(bare, nullptr, TRUE);
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(bare, &ps), nullptr);
    // BeginPaint asks the window to erase, the class has no brush and the answer is 0, so fErase
    // stays set. The null rectangle above invalidated the whole client area, hence the right edge
    // of 100.
    EXPECT_TRUE(ps.fErase);
    EXPECT_EQ(ps.rcPaint.right, 100);
    EndPaint(bare, &ps);
    DeleteObject(brush);
}

TEST_F(Defaults, SetCursorUsesTheClassCursorOverTheClientArea) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    ASSERT_TRUE(arrow && wait && arrow != wait);
    Register("Pointed", nullptr, arrow);
    Register("Bare");
    HWND pointed = Create("Pointed");
    HWND bare = Create("Bare");
    struct Case {
        HWND hwnd;
        WORD hit;
        LRESULT result;
        HCURSOR after;
    };
    const Case cases[] = {
        {pointed, HTCLIENT, TRUE, arrow},
        {bare, HTCLIENT, FALSE, wait},
        {pointed, HTCAPTION, FALSE, wait},
    };
    for (const Case& c : cases) {
        SetCursor(wait);
        EXPECT_EQ(SendMessageA(c.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(c.hwnd),
                               MAKELPARAM(c.hit, WM_MOUSEMOVE)),
                  c.result);
        EXPECT_EQ(win32::CurrentCursor(), c.after);
    }
}

TEST_F(Defaults, AChildWithoutCursorLeavesTheChoiceToItsParent) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    Register("Parent", nullptr, arrow);
    Register("Child");
    HWND parent = Create("Parent");
    HWND child = Create("Child", WS_CHILD | WS_VISIBLE, parent, 1);
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageA(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(win32::CurrentCursor(), arrow);
    SetClassLongA(parent, GCL_HCURSOR, 0);
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageA(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              FALSE);
    EXPECT_EQ(win32::CurrentCursor(), nullptr);
}

}  // namespace
