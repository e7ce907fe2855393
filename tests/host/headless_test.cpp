// The headless host and the behaviour every host shares (--frames, quit
// requests), and the scripted host the other tests drive: key state,
// windows, the screen, boxes and frames kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "host/headless_host.h"
#include "process/quit_signal.h"
#include "support/scripted_host.h"
#include "support/show_frame.h"

namespace {

// These tests drive a HeadlessHost through the calls a program makes on its host, then read back
// what it recorded. Frames start in a Screen, go through Present, and show up in the frame count
// and the kept copies. Key queries bring together keys set by hand, a script, the frame limit and
// quit requests. The quit signal is shared by the whole process rather than held by one host, so
// the fixture clears it around each test.
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;

host::WindowId Window(uintptr_t n) {
    return static_cast<host::WindowId>(n);
}

// An emulated screen's memory: rows `pitch` bytes apart.
struct Screen {
    std::vector<uint8_t> pixels;
    host::Colour palette[256] = {};
    int pitch;
    // Sizes the buffer from the parameter and not from the member: pixels is declared before
    // pitch, so pitch is not yet set when pixels is built.
    Screen(int height, int pitch_) : pixels(size_t(pitch_) * height), pitch(pitch_) {}
};

// Screen knows no width. The host takes that from SetMode, so a test sets the mode before it
// presents.
void Present(host::Host& h, Screen& s) {
    test_support::ShowFrame(h, s.pixels.data(), s.pitch, s.palette);
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { process::ClearQuitSignal(); }
    void TearDown() override { process::ClearQuitSignal(); }
};

using ScriptedHostTest = HeadlessTest;
using test_support::ScriptedHost;

TEST_F(HeadlessTest, FramesLimitReadsAsEscapeFromTheQueryAfterTheNthFrame) {
    for (long limit : {0L, 1L, 3L}) {
        SCOPED_TRACE(limit);
        host::Options options;
        options.frames = limit;
        host::HeadlessHost h(options);
        h.SetMode(4, 2);
        Screen s(2, 4);
        // With a limit of 3, Escape is up after 0, 1 and 2 frames and down once the third is
        // shown. With a limit of 0 the loop is skipped and the very first query reads it as down.
        for (long shown = 0; shown < limit; ++shown) {
            EXPECT_FALSE(h.QueryKey(kVkEscape).down) << "after " << shown << " frames";
            Present(h, s);
        }
        // The forced Escape acts like a key that has just gone down: the first query reports the
        // press and uses it up, while the key itself stays down.
        const host::KeyState first = h.QueryKey(kVkEscape);
        EXPECT_TRUE(first.down);
        EXPECT_TRUE(first.pressedSinceLastQuery);
        const host::KeyState second = h.QueryKey(kVkEscape);
        EXPECT_TRUE(second.down);
        EXPECT_FALSE(second.pressedSinceLastQuery);
        // Only Escape is forced.
        EXPECT_FALSE(h.QueryKey(kVkSpace).down);
    }
}

TEST_F(HeadlessTest, NoFramesLimitByDefault) {
    host::HeadlessHost h;
    h.SetMode(4, 2);
    Screen s(2, 4);
    for (int i = 0; i < 50; ++i) Present(h, s);
    EXPECT_FALSE(h.QueryKey(kVkEscape).down);
    EXPECT_EQ(h.FramesShown(), 50);
}

TEST_F(HeadlessTest, QuitRequestsReadAsEscape) {
    {
        host::HeadlessHost h;
        EXPECT_FALSE(h.QueryKey(kVkEscape).down);
        h.RequestQuit();  // as a closed window does
        EXPECT_TRUE(h.QueryKey(kVkEscape).down);
        EXPECT_FALSE(h.QueryKey(kVkSpace).down);
    }
    for (int signo : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signo);
        process::ClearQuitSignal();
        host::HeadlessHost h;  // installs the handlers
        EXPECT_FALSE(h.QueryKey(kVkEscape).down);
        std::raise(signo);
        EXPECT_TRUE(h.QuitRequested());
        EXPECT_TRUE(h.QueryKey(kVkEscape).down);
    }
}

// The frame limiter's wait (every host's that sleeps in it) ends at a quit
// signal: a minute's wait against a signal after 0.2 s, from another thread.
TEST_F(HeadlessTest, AQuitSignalEndsThePacersWait) {
    struct Paced : host::HeadlessHost {
        using host::Host::WaitFor;
    } h;
    std::thread signaller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(getpid(), SIGTERM);
    });
    const auto start = std::chrono::steady_clock::now();
    h.WaitFor(60'000'000'000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    signaller.join();
    EXPECT_TRUE(h.QueryKey(kVkEscape).down);
}

// A run of the headless host has no key down but what --frames and quit
// requests make, and a screen always to be had.
TEST_F(HeadlessTest, NoKeyIsDownAndTheScreenIsAlwaysThere) {
    host::HeadlessHost h;
    for (int vk = 0; vk < 256; ++vk) {
        const host::KeyState k = h.QueryKey(vk);
        EXPECT_FALSE(k.down || k.pressedSinceLastQuery) << vk;
    }
    EXPECT_TRUE(h.HasDisplay());
    EXPECT_FALSE(h.ScreenAcquired());
    ASSERT_TRUE(h.AcquireScreen(Window(1)));
    EXPECT_TRUE(h.ScreenAcquired());
    EXPECT_FALSE(h.SetMode(0, 480));
    EXPECT_FALSE(h.SetMode(640, -1));
    ASSERT_TRUE(h.SetMode(640, 480));
    EXPECT_EQ(h.ModeWidth(), 640);
    EXPECT_NE(h.ScreenBits(), nullptr);
    h.ReleaseScreen();
    EXPECT_FALSE(h.ScreenAcquired());
}

// As Enter ends a box: its default button, IDOK where it has none.
TEST_F(HeadlessTest, ABoxEndsWithItsDefaultButton) {
    host::HeadlessHost h;
    host::DialogContent about;
    about.buttons = {{7, "Later", false}, {1, "OK", true}};
    EXPECT_EQ(h.ShowDialog(about), 1);
    about.buttons = {{7, "Later", false}, {3, "Now", true}};
    about.cancelId = 7;
    EXPECT_EQ(h.ShowDialog(about), 3);
    about.buttons = {{7, "Only", false}};
    EXPECT_EQ(h.ShowDialog(about), 1) << "no default button: IDOK";
}

TEST_F(ScriptedHostTest, KeyDownAndPressedBit) {
    ScriptedHost h;
    EXPECT_FALSE(h.QueryKey(kVkSpace).down);
    h.SetKeyDown(kVkSpace, true);
    host::KeyState k = h.QueryKey(kVkSpace);
    EXPECT_TRUE(k.down);
    EXPECT_TRUE(k.pressedSinceLastQuery);
    k = h.QueryKey(kVkSpace);
    EXPECT_TRUE(k.down);
    EXPECT_FALSE(k.pressedSinceLastQuery);
    // A press and release between two queries reads as down and pressed at
    // the first query after it, and as up at the next.
    h.SetKeyDown(kVkSpace, false);
    h.SetKeyDown(kVkSpace, true);
    h.SetKeyDown(kVkSpace, false);
    k = h.QueryKey(kVkSpace);
    EXPECT_TRUE(k.down);
    EXPECT_TRUE(k.pressedSinceLastQuery);
    k = h.QueryKey(kVkSpace);
    EXPECT_FALSE(k.down);
    EXPECT_FALSE(k.pressedSinceLastQuery);
    EXPECT_FALSE(h.QueryKey(kVkEscape).down);
}

TEST_F(ScriptedHostTest, KeyScriptSeesFramesAndQueryIndex) {
    ScriptedHost h;
    h.SetMode(2, 2);
    Screen s(2, 2);
    std::vector<std::tuple<int, long, long>> calls;
    h.SetKeyScript([&](int vk, long frames, long index) {
        calls.emplace_back(vk, frames, index);
        return host::KeyState{frames >= 2, false};
    });
    EXPECT_FALSE(h.QueryKey(kVkEscape).down);
    Present(h, s);
    EXPECT_FALSE(h.QueryKey(kVkSpace).down);
    Present(h, s);
    EXPECT_TRUE(h.QueryKey(kVkEscape).down);
    const std::vector<std::tuple<int, long, long>> want = {
        {kVkEscape, 0, 0}, {kVkSpace, 1, 1}, {kVkEscape, 2, 2}};
    EXPECT_EQ(calls, want);
}

TEST_F(ScriptedHostTest, FramesAreCopiedThroughThePitch) {
    ScriptedHost h;
    h.KeepAllFrames(true);
    EXPECT_FALSE(h.HasFrame());
    ASSERT_TRUE(h.SetMode(3, 2));
    Screen s(2, 8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            s.pixels[y * 8 + x] = static_cast<uint8_t>(x < 3 ? 10 * y + x : 99);
    s.palette[7] = {1, 2, 3, 0};
    Present(h, s);
    s.pixels[0] = 42;
    s.palette[7] = {4, 5, 6, 0};
    Present(h, s);

    ASSERT_TRUE(h.HasFrame());
    const ScriptedHost::Frame& last = h.LastFrame();
    EXPECT_EQ(last.width, 3);
    EXPECT_EQ(last.height, 2);
    EXPECT_EQ(last.pixels, (std::vector<uint8_t>{42, 1, 2, 10, 11, 12}));
    EXPECT_EQ(last.palette[7].blue, 6);
    ASSERT_EQ(h.AllFrames().size(), 2u);
    EXPECT_EQ(h.AllFrames()[0].At(0, 0), 0);
    EXPECT_EQ(h.AllFrames()[0].palette[7].blue, 3);
    EXPECT_EQ(h.FramesShown(), 2);
}

TEST_F(ScriptedHostTest, WindowsAndTheScreen) {
    for (bool windowed : {false, true}) {
        SCOPED_TRACE(windowed);
        host::Options options;
        options.windowed = windowed;
        ScriptedHost h(options);
        host::Icon icon;
        icon.width = icon.height = 32;
        icon.argb.assign(32 * 32, 0xFF000000u);
        h.ShowWindow(Window(1), "main", &icon);
        h.ShowWindow(Window(2), "other", nullptr);
        h.ShowWindow(Window(1), "main again", &icon);
        ASSERT_EQ(h.Windows().size(), 2u);
        const auto* w = h.FindShownWindow(Window(1));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title, "main again");
        EXPECT_EQ(w->iconWidth, 32);
        EXPECT_EQ(w->shown, 2);
        EXPECT_FALSE(w->fullScreen);

        EXPECT_TRUE(h.HasDisplay());
        h.SetPointerVisible(false);
        ASSERT_TRUE(h.AcquireScreen(Window(1)));
        EXPECT_TRUE(h.SetMode(640, 480));
        EXPECT_EQ(h.ModeWidth(), 640);
        EXPECT_TRUE(h.ScreenAcquired());
        EXPECT_EQ(h.ScreenWindow(), Window(1));
        EXPECT_EQ(h.FindShownWindow(Window(1))->fullScreen, !windowed);
        EXPECT_FALSE(h.PointerVisible());

        h.ReleaseScreen();
        EXPECT_FALSE(h.ScreenAcquired());
        EXPECT_FALSE(h.FindShownWindow(Window(1))->fullScreen);
        EXPECT_TRUE(h.PointerVisible());
        h.ReleaseScreen();  // a second release changes nothing
        EXPECT_EQ(h.AcquireCount(), 1);
        EXPECT_EQ(h.ReleaseCount(), 1);

        h.DestroyWindow(Window(1));
        EXPECT_TRUE(h.FindShownWindow(Window(1))->destroyed);
    }
}

TEST_F(ScriptedHostTest, AcquireGivesAWindowNeverShownOneOfItsOwn) {
    ScriptedHost h;
    ASSERT_TRUE(h.AcquireScreen(Window(5)));
    ASSERT_NE(h.FindShownWindow(Window(5)), nullptr);
    EXPECT_TRUE(h.FindShownWindow(Window(5))->fullScreen);
}

TEST_F(ScriptedHostTest, NoDisplayOrRefusedScreen) {
    ScriptedHost h;
    h.SetHasDisplay(false);
    EXPECT_FALSE(h.HasDisplay());
    EXPECT_FALSE(h.AcquireScreen(Window(1)));
    h.SetHasDisplay(true);
    h.SetAcquireFails(true);
    EXPECT_FALSE(h.AcquireScreen(Window(1)));
    EXPECT_FALSE(h.ScreenAcquired());
    EXPECT_FALSE(h.SetMode(0, 480));
}

TEST_F(ScriptedHostTest, BoxesAreRecordedAndAnsweredAsTold) {
    ScriptedHost h;
    h.ShowMessageBox("error", "DirectDraw creation failed error-code:0,0");
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].caption, "error");
    EXPECT_EQ(h.MessageBoxes()[0].text, "DirectDraw creation failed error-code:0,0");

    host::Icon icon;
    host::DialogContent about;
    about.caption = "About";
    about.lines = {"line one", "line two"};
    about.buttons = {{7, "Later", false}, {1, "OK", true}};
    about.icon = &icon;
    EXPECT_EQ(h.ShowDialog(about), 1) << "untold: as the headless host, the default button";
    about.cancelId = 9;
    h.SetDialogAnswer([](const host::DialogContent& c) { return c.cancelId; });
    EXPECT_EQ(h.ShowDialog(about), 9);
    h.SetDialogAnswer([](const host::DialogContent&) { return -1; });
    EXPECT_EQ(h.ShowDialog(about), -1) << "a box that cannot be shown";
    ASSERT_EQ(h.Dialogs().size(), 3u);
    EXPECT_EQ(h.Dialogs()[0].lines[1], "line two");
    EXPECT_EQ(h.Dialogs()[0].icon, nullptr);
}

TEST_F(HeadlessTest, CurrentIsHeadlessUntilInstalled) {
    host::Install(nullptr);
    host::Host& first = host::Current();
    EXPECT_NE(dynamic_cast<host::HeadlessHost*>(&first), nullptr);
    EXPECT_EQ(dynamic_cast<ScriptedHost*>(&first), nullptr) << "the one --headless runs";
    EXPECT_EQ(&host::Current(), &first);

    host::Options options;
    options.frames = 0;
    auto installed = std::make_unique<host::HeadlessHost>(options);
    host::Host* raw = installed.get();
    host::Install(std::move(installed));
    EXPECT_EQ(&host::Current(), raw);
    EXPECT_TRUE(host::Current().QueryKey(kVkEscape).down);
    host::Install(nullptr);
    EXPECT_FALSE(host::Current().QueryKey(kVkEscape).down);
}

}  // namespace
