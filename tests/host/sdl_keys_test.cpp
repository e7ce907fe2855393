// The sdl host's parts that need no display: placement of the emulated
// screen, the refresh gate, key mapping, and behaviour with no display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/host.h"
#include "host/sdl/fit_rect.h"
#include "host/sdl/refresh_gate.h"
#include "host/sdl/sdl_keys.h"

#include <X11/keysym.h>

namespace {

TEST(FitScreenTest, WholeMultiplesWhenTheyFitElseAspectFit) {
    struct Case {
        int outW, outH;
        host::Rect want;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}}, {1366, 768, {363, 144, 640, 480}},
        {800, 480, {80, 0, 640, 480}},      {2560, 1440, {320, 0, 1920, 1440}},
        {320, 240, {0, 0, 320, 240}},       {400, 400, {0, 50, 400, 300}},
        {600, 200, {167, 0, 266, 200}},     {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const host::Rect r = host::FitScreen(640, 480, c.outW, c.outH);
        EXPECT_EQ(std::tie(r.x, r.y, r.w, r.h), std::tie(c.want.x, c.want.y, c.want.w, c.want.h))
            << c.outW << "x" << c.outH;
    }
}

constexpr int64_t kMs = 1'000'000;

TEST(RefreshGateTest, FirstFrameAtOnceThenOncePerInterval) {
    host::RefreshGate gate(16 * kMs);
    // Frames every millisecond for a second: about one per slot, no more.
    int presented = 0;
    for (int64_t t = 0; t < 1000 * kMs; t += kMs) presented += gate.Due(t);
    EXPECT_GE(presented, 62);
    EXPECT_LE(presented, 63);
}

TEST(RefreshGateTest, FramesPacedAtTheRefreshRateAreNeverDropped) {
    host::RefreshGate gate(16 * kMs);
    // Timer jitter of +-0.4 ms around each slot.
    for (int i = 0; i < 200; ++i) {
        const int64_t jitter = ((i + 1) % 3 - 1) * 400'000;
        EXPECT_TRUE(gate.Due(i * 16 * kMs + jitter)) << "frame " << i;
    }
}

TEST(RefreshGateTest, AStallStartsANewScheduleAndResetShowsAtOnce) {
    host::RefreshGate gate(16 * kMs);
    EXPECT_TRUE(gate.Due(0));
    EXPECT_TRUE(gate.Due(500 * kMs));
    // Not a burst of catch-up presents: the next slot is a full interval on.
    EXPECT_FALSE(gate.Due(501 * kMs));
    EXPECT_FALSE(gate.Due(507 * kMs));
    EXPECT_TRUE(gate.Due(516 * kMs));
    gate.Reset();
    EXPECT_TRUE(gate.Due(517 * kMs));
}

TEST(SdlKeysTest, VirtualKeys) {
    struct Case {
        SDL_Keycode key;
        int vk;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, 0x1B}, {SDLK_RETURN, 0x0D}, {SDLK_KP_ENTER, 0x0D}, {SDLK_SPACE, 0x20},
        {SDLK_a, 'A'},       {SDLK_z, 'Z'},       {SDLK_0, '0'},         {SDLK_9, '9'},
        {SDLK_LEFT, 0x25},   {SDLK_UP, 0x26},     {SDLK_RIGHT, 0x27},    {SDLK_DOWN, 0x28},
        {SDLK_F1, 0x70},     {SDLK_F6, 0x75},     {SDLK_F12, 0x7B},      {SDLK_LSHIFT, 0x10},
        {SDLK_RCTRL, 0x11},  {SDLK_DELETE, 0x2E}, {SDLK_F13, 0},         {SDLK_CAPSLOCK, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host::VirtualKeyFor(c.key), c.vk) << c.key;
}

// The keys already down when the window is shown come as keysyms (X11's,
// xkbcommon's): the same virtual keys as SDL's events give.
TEST(SdlKeysTest, VirtualKeysOfKeysyms) {
    struct Case {
        uint32_t keysym;
        int vk;
    };
    const Case cases[] = {
        {XK_Escape, 0x1B},
        {XK_Return, 0x0D},
        {XK_KP_Enter, 0x0D},
        {XK_space, 0x20},
        {XK_a, 'A'},
        {XK_z, 'Z'},
        {XK_0, '0'},
        {XK_9, '9'},
        {XK_Left, 0x25},
        {XK_Up, 0x26},
        {XK_Right, 0x27},
        {XK_Down, 0x28},
        {XK_F1, 0x70},
        {XK_F12, 0x7B},
        {XK_KP_1, 0x61},
        {XK_KP_0, 0x60},
        {XK_Shift_R, 0x10},
        {XK_Control_R, 0x11},
        {XK_Delete, 0x2E},
        // A letter's key is found by its unshifted keysym, the keypad's by
        // its digit (Num Lock's level): the others are no keys of their own.
        {XK_A, 0},
        {XK_KP_End, 0},
        {XK_F13, 0},
        {XK_Caps_Lock, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host::VirtualKeyForKeysym(c.keysym), c.vk) << c.keysym;
}

TEST(SdlHostTest, WithoutADisplayNothingIsShownAndNothingFallsBackToADummyScreen) {
    setenv("DISPLAY", "", 1);
    setenv("WAYLAND_DISPLAY", "", 1);
    setenv("SDL_VIDEODRIVER", "", 1);
    host::Options options;
    std::string why;
    std::unique_ptr<host::Host> h = host::Create(options, &why);
    ASSERT_NE(h, nullptr) << why;
    EXPECT_FALSE(h->HasDisplay());
    HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(1));
    h->ShowWindow(hwnd, "title", nullptr);
    EXPECT_FALSE(h->AcquireScreen(hwnd));
    EXPECT_FALSE(h->SetMode(640, 480));
    h->ShowMessageBox("error", "text");  // returns at once
    host::DialogContent about;
    about.buttons = {{1, "OK", true}};
    EXPECT_EQ(h->ShowDialog(about), -1);
    EXPECT_FALSE(h->QueryKey(0x1B).down);
    h->ReleaseScreen();
}

}  // namespace
