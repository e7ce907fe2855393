// Sent messages run at once; posted ones wait in the queue until someone
// pumps it; a message loop ends instead of waiting on an empty queue.
#include "user32_fixture.h"

namespace {

using Queue = User32Test;

// Walks one posted message through peek, removal and dispatch, checking the queue count and the
// log after each stage; neither kind of peek runs the window procedure.
TEST_F(Queue, SentRunsAtOncePostedStaysQueuedUntilPumped) {
    Register("Target");
    HWND w = Create("Target");
    handlers_[WM_USER] = [](HWND, WPARAM wParam, LPARAM) {
        return static_cast<LRESULT>(wParam * 2);
    };
    // Create has already logged the creation messages; clearing here leaves only what the test
    // sends.
    log_.clear();

    // The handler's answer comes straight back to the sender, 21 * 2 = 42, and the log holds
    // WM_USER before any pump has run.
    EXPECT_EQ(SendMessageA(w, WM_USER, 21, 0), 42);
    EXPECT_EQ(Messages({WM_USER, WM_USER + 1}), (std::vector<UINT>{WM_USER}));

    ASSERT_TRUE(PostMessageA(w, WM_USER + 1, 5, 6));
    EXPECT_EQ(Messages({WM_USER + 1}), std::vector<UINT>{});  // not delivered by itself
    EXPECT_EQ(win32::QueuedMessageCount(), 1);

    MSG msg{};
    // PM_NOREMOVE copies the message out and leaves the count at 1; the PM_REMOVE peek below takes
    // it to 0.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(win32::QueuedMessageCount(), 1);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(win32::QueuedMessageCount(), 0);
    EXPECT_EQ(Messages({WM_USER + 1}), std::vector<UINT>{});  // taken, not yet dispatched
    DispatchMessageA(&msg);
    EXPECT_EQ(Messages({WM_USER + 1}), (std::vector<UINT>{WM_USER + 1}));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.lParam, 6);
}

TEST_F(Queue, LoopGetsPostedMessagesThenQuitWithItsCode) {
    Register("Target");
    HWND w = Create("Target");
    PostMessageA(w, WM_USER, 1, 0);
    // The quit is asked for between two posts, yet both are delivered first: WM_QUIT waits until
    // no posted message is left. So the loop collects 1 and 2, and the exit code 3 arrives last in
    // wParam.
    PostQuitMessage(3);
    PostMessageA(w, WM_USER, 2, 0);
    log_.clear();

    MSG msg{};
    std::vector<WPARAM> got;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        got.push_back(msg.wParam);
    }
    EXPECT_EQ(got, (std::vector<WPARAM>{1, 2}));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // the quit was taken
}

TEST_F(Queue, GetMessageOnAnEmptyQueueEndsTheLoop) {
    Register("Target");
    Create("Target", WS_OVERLAPPEDWINDOW);  // hidden: nothing to paint
    MSG msg{};
    // A value the call must overwrite, so the 0 checked below is known to come from GetMessageA.
    msg.wParam = 99;
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(Queue, DestroyingAWindowDropsItsPostedMessages) {
    Register("Target");
    HWND a = Create("Target");
    HWND b = Create("Target");
    PostMessageA(a, WM_USER, 0, 0);
    PostMessageA(b, WM_USER, 0, 0);
    DestroyWindow(a);
    // Two messages were posted and only b's is left. The dead handle then refuses a post and
    // answers a send with 0.
    EXPECT_EQ(win32::QueuedMessageCount(), 1);
    EXPECT_FALSE(PostMessageA(a, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageA(a, WM_USER, 0, 0), 0);
}

TEST_F(Queue, AVisibleWindowWithSomethingToPaintGetsWmPaintUntilValidated) {
    Register("Painted");
    HWND w = Create("Painted", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    MSG msg{};
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(msg.hwnd, w);
    // No handler is set for WM_PAINT, so Proc passes it to DefWindowProcA. Without that validation
    // the next peek would find WM_PAINT again.
    DispatchMessageA(&msg);  // the default validates
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(Queue, TranslateMessagePostsTheCharacterOfAKey) {
    Register("Keys");
    HWND w = Create("Keys");
    // Built by hand and never posted, so the queue can hold only the WM_CHAR that TranslateMessage
    // adds. Shift is up, hence 'n' and not 'N'; F6 has no character and yields FALSE.
    MSG key{w, WM_KEYDOWN, 'N', 0, 0, {}};
    EXPECT_TRUE(TranslateMessage(&key));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('n'));
    MSG f6{w, WM_KEYDOWN, VK_F6, 0, 0, {}};
    EXPECT_FALSE(TranslateMessage(&f6));
}

}  // namespace
