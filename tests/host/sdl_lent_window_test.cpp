// Screensaver mode's window as LentWindow has it: another client's X window
// that SDL draws into, whose size it follows, that gets its own background
// back, and whose end is the run's. Needs an X server (sdl_x11_parts.sh).
#include "host/sdl/lent_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

// After gtest, whose names Xlib's macros (None) would take.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "support/scoped_env.h"

namespace {

std::string Hex(unsigned long xid) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", xid);
    return text;
}

// Until `done` holds, for at most five seconds.
template <class F>
bool Within(F&& done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

class LentWindowTest : public testing::Test {
protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        if (!display_) GTEST_SKIP() << "no X server";
        env_.Set("SDL_VIDEODRIVER", "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        if (!display_) return;
        SDL_Quit();
        XCloseDisplay(display_);
    }
    // The owner's window: mapped, with a background of its own.
    Window Lend(int width, int height, unsigned long background = 0x123456) {
        const Window xid = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, width,
                                               height, 0, 0, background);
        XMapWindow(display_, xid);
        XSync(display_, False);
        return xid;
    }
    unsigned long PixelAt(Window xid, int x, int y) {
        XImage* image = XGetImage(display_, xid, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return ~0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }
    std::string Name() const { return DisplayString(display_); }

    test_support::ScopedEnv env_;
    Display* display_ = nullptr;
};

TEST_F(LentWindowTest, AWindowThatIsNotThereOrCannotBeDrawnIntoIsSaidAndNotOpened) {
    const Window inputOnly = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0,
                                           0, InputOnly, CopyFromParent, 0, nullptr);
    XSync(display_, False);
    struct Case {
        unsigned long xid;
        std::string said;
    };
    const Case cases[] = {
        {0x7ffffff0, "embrel: there is no window 0x7ffffff0 on the display " + Name() + "\n"},
        {inputOnly, "embrel: the window " + Hex(inputOnly) + " on the display " + Name() +
                        " is input-only: nothing can be drawn into it\n"},
    };
    for (const Case& c : cases) {
        host::LentWindow lent;
        testing::internal::CaptureStderr();
        EXPECT_EQ(lent.Open(c.xid), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(lent.Window(), nullptr);
    }
}

TEST_F(LentWindowTest, SdlDrawsIntoItAndFollowsItsSize) {
    const Window xid = Lend(300, 200);
    host::LentWindow lent;
    SDL_Window* window = lent.Open(xid);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(lent.Open(xid), window) << "made once";
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(300, 200));
    // SDL selects nothing on a window it did not make: the size comes only
    // because the lent window asked the server for it, which the server has
    // done once SDL's connection is in step.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    XSync(info.info.x11.display, False);
    XResizeWindow(display_, xid, 400, 300);
    XSync(display_, False);
    EXPECT_TRUE(Within([&] {
        SDL_PumpEvents();
        SDL_GetWindowSize(window, &w, &h);
        return w == 400 && h == 300;
    })) << "still "
        << w << " x " << h;
    lent.Close();
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display_, xid, &attributes)) << "the window stays its owner's";
    EXPECT_EQ(attributes.map_state, IsViewable);
}

TEST_F(LentWindowTest, GivenBackItShowsItsOwnBackground) {
    const Window xid = Lend(200, 100, 0x123456);
    host::LentWindow lent;
    ASSERT_NE(lent.Open(xid), nullptr);
    // What the program drew.
    const GC gc = XCreateGC(display_, xid, 0, nullptr);
    XSetForeground(display_, gc, 0xFF8000);
    XFillRectangle(display_, xid, gc, 0, 0, 200, 100);
    XFreeGC(display_, gc);
    XSync(display_, False);
    ASSERT_EQ(PixelAt(xid, 50, 50), 0xFF8000u);
    lent.Clear();
    EXPECT_TRUE(Within([&] { return PixelAt(xid, 50, 50) == 0x123456u; }));
    lent.Close();
}

TEST_F(LentWindowTest, ItsEndIsSaidOnceUnlessTheRunWasEndingAnyway) {
    const Window xid = Lend(100, 100);
    host::LentWindow lent;
    ASSERT_NE(lent.Open(xid), nullptr);
    testing::internal::CaptureStderr();
    lent.Gone(":5", false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "embrel: the window " + Hex(xid) + " on the display :5 is gone; the run ends\n");
    EXPECT_EQ(lent.Window(), nullptr) << "forgotten, never asked again";

    host::LentWindow ending;
    ASSERT_NE(ending.Open(Lend(100, 100)), nullptr);
    testing::internal::CaptureStderr();
    ending.Gone(":5", true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
