// The pointer's display count and the host windows of top-level windows.
#include "user32_fixture.h"
#include "win32/host_types.h"

namespace {

using Pointer = User32Test;
using HostWindows = User32Test;

TEST_F(Pointer, HostPointerIsHiddenWhileTheCountIsBelowZero) {
    struct Step {
        BOOL show;
        int count;
        bool visible;
    };
    // The pointer shows while the count is 0 or more. After two hides the count is -2, so the
    // first show only reaches -1 and the pointer stays hidden; the second reaches 0 and brings it
    // back.
    const Step steps[] = {{FALSE, -1, false}, {FALSE, -2, false}, {TRUE, -1, false},
                          {TRUE, 0, true},    {TRUE, 1, true},    {FALSE, 0, true}};
    EXPECT_TRUE(host_->PointerVisible());
    for (const Step& s : steps) {
        EXPECT_EQ(ShowCursor(s.show), s.count);
        EXPECT_EQ(win32::CursorDisplayCount(), s.count);
        EXPECT_EQ(host_->PointerVisible(), s.visible);
    }
}

TEST_F(Pointer, ResetGivesThePointerBack) {
    ShowCursor(FALSE);
    ASSERT_FALSE(host_->PointerVisible());
    // The fixture calls this around every test, so a count left at -1 here must not hide the
    // pointer in the next one.
    win32::ResetWindowSystem();
    EXPECT_TRUE(host_->PointerVisible());
    EXPECT_EQ(win32::CursorDisplayCount(), 0);
}

TEST_F(HostWindows, ATopLevelWindowReachesTheHostWhenShownWithItsTitle) {
    Register("Frame");
    Register("View");
    HWND frame = Create("Frame", WS_OVERLAPPEDWINDOW, nullptr, 0, "Embrel");
    HWND view = Create("View", WS_CHILD | WS_VISIBLE, frame, 0xE900);
    EXPECT_TRUE(host_->Windows().empty());  // hidden until shown

    EXPECT_FALSE(ShowWindow(frame, SW_SHOWNORMAL));
    ASSERT_EQ(host_->Windows().size(), 1u);  // the child has no host window
    const auto* shown = host_->FindShownWindow(win32::HostWindow(frame));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "Embrel");
    EXPECT_TRUE(IsWindowVisible(view));
    EXPECT_EQ(win32::ActiveWindow(), frame);

    SetWindowTextA(frame, "Untitled - Embrel");
    EXPECT_EQ(host_->FindShownWindow(win32::HostWindow(frame))->title, "Untitled - Embrel");

    DestroyWindow(frame);
    EXPECT_TRUE(host_->FindShownWindow(win32::HostWindow(frame))->destroyed);
}

TEST_F(HostWindows, VisibleAtCreationShowsAtOnce) {
    Register("Popup");
    HWND w = Create("Popup", WS_POPUP | WS_VISIBLE, nullptr, 0, "box");
    const auto* shown = host_->FindShownWindow(win32::HostWindow(w));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "box");
    EXPECT_EQ(shown->shown, 1);
    EXPECT_EQ(Messages({WM_CREATE, WM_SHOWWINDOW}), (std::vector<UINT>{WM_CREATE, WM_SHOWWINDOW}));
}

}  // namespace
