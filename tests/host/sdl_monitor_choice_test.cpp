// The choice of monitor on lists of two: where full screen goes, which
// monitor a window is on, and where a window is placed.
#include "host/sdl/monitor_choice.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using host::Rect;

// Two monitors side by side, the primary on the right as a laptop beside
// a larger screen often is.
const std::vector<host::Monitor> kTwo = {
    {"eDP-1", {0, 0, 1366, 768}, 60},
    {"HDMI-1", {-1920, -312, 1920, 1080}, 75},
};

TEST(MonitorChoiceTest, FullScreenGoesWhereAskedElseWithTheWindowElseOnThePrimary) {
    struct Case {
        int asked, window, want;
    };
    const Case cases[] = {
        {-1, -1, 0}, {1, -1, 1}, {0, 1, 0}, {-1, 1, 1}, {5, -1, 0}, {5, 1, 1}, {-1, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::FullScreenMonitor(kTwo, c.asked, c.window), c.want)
            << "asked " << c.asked << ", window on " << c.window;
    EXPECT_EQ(host::MonitorOf(kTwo, {-1000, 100, 640, 480}), 1);
    EXPECT_EQ(host::MonitorOf(kTwo, {100, 100, 640, 480}), 0);
    EXPECT_EQ(host::MonitorOf(kTwo, {-300, 100, 640, 480}), 0) << "across the seam: its centre";
    EXPECT_EQ(host::MonitorOf(kTwo, {-400, 100, 640, 480}), 1);
    EXPECT_EQ(host::MonitorOf(kTwo, {5000, 5000, 640, 480}), -1);
}

TEST(MonitorChoiceTest, AWindowLiesOnOneMonitorNeverAcrossTheSeam) {
    struct Case {
        const char* what;
        int asked;
        std::optional<Rect> remembered;
        Rect want;
    };
    const Case cases[] = {
        {"nothing remembered: centred on the primary", -1, std::nullopt, {363, 144, 640, 480}},
        {"asked for the other", 1, std::nullopt, {-1280, -12, 640, 480}},
        {"remembered on the other", -1, Rect{-1800, 0, 800, 600}, {-1800, 0, 800, 600}},
        {"remembered, and asked there", 1, Rect{-1800, 0, 800, 600}, {-1800, 0, 800, 600}},
        {"remembered elsewhere than asked: its size, centred",
         0,
         Rect{-1800, 0, 800, 600},
         {283, 84, 800, 600}},
        {"across the seam: its size on the primary",
         -1,
         Rect{-300, 100, 640, 480},
         {363, 144, 640, 480}},
        {"on a monitor gone", -1, Rect{3000, 0, 800, 600}, {283, 84, 800, 600}},
        {"too large for the primary: the default size",
         -1,
         Rect{3000, 0, 1600, 900},
         {363, 144, 640, 480}},
        {"too large for any: the default size", -1, Rect{0, 0, 4000, 3000}, {363, 144, 640, 480}},
        // Smaller than 160 x 120 is not brought back, wherever it was.
        {"1 x 1 on the primary: the default size", -1, Rect{500, 300, 1, 1}, {363, 144, 640, 480}},
        {"159 x 600: the default size", -1, Rect{500, 100, 159, 600}, {363, 144, 640, 480}},
        {"800 x 119: the default size", -1, Rect{500, 100, 800, 119}, {363, 144, 640, 480}},
        {"1 x 1 on the other, asked there: the default size there",
         1,
         Rect{-1800, 0, 1, 1},
         {-1280, -12, 640, 480}},
        {"160 x 120 is brought back", -1, Rect{500, 300, 160, 120}, {500, 300, 160, 120}},
        {"160 x 120 on no monitor: its size, centred",
         -1,
         Rect{5000, 0, 160, 120},
         {603, 324, 160, 120}},
    };
    for (const Case& c : cases) {
        const Rect r = host::PlaceWindow(kTwo, c.asked, c.remembered, 640, 480);
        EXPECT_EQ(r, c.want) << c.what << ": got " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        const int on = host::MonitorOf(kTwo, r);
        ASSERT_GE(on, 0) << c.what;
        const Rect& m = kTwo[on].bounds;
        EXPECT_TRUE(r.x >= m.x && r.y >= m.y && r.x + r.w <= m.x + m.w && r.y + r.h <= m.y + m.h)
            << c.what << ": not wholly on one monitor";
    }
    const std::vector<host::Monitor> small = {{"small", {0, 0, 600, 400}, 60}};
    EXPECT_EQ(host::PlaceWindow(small, -1, std::nullopt, 640, 480), (Rect{0, 0, 600, 400}));
}

}  // namespace
