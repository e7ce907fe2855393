// The keys' hint: a few seconds on the screen from the first picture,
// wherever there is room for it (its place), in the screen's bitmap font,
// and a terminal's line besides.
#include "host/sdl/hint.h"

#include <gtest/gtest.h>

#include "host/sdl/bitmap_font.h"
#include "host/sdl/fit_rect.h"
#include "host/sdl/hint_place.h"
#include "host/sdl/screen_keys.h"

namespace {

using host::Rect;

constexpr int64_t kSecond = 1'000'000'000;

// Where the hint goes over a window of this size, at `now`.
std::optional<host::HintPlace> PlaceIn(host::Hint& hint, int width, int height, int64_t now) {
    return hint.Place(host::FitScreen(640, 480, width, height), width, height, now);
}

TEST(HintTest, OnTheScreenForSixSecondsFromTheFirstPicture) {
    host::Hint hint;
    EXPECT_FALSE(PlaceIn(hint, 800, 600, 0)) << "not before the screen starts it";
    testing::internal::CaptureStderr();
    hint.Start(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no terminal, no line";

    const int64_t first = 100 * kSecond;  // the first picture, whenever it comes
    const std::optional<host::HintPlace> place = PlaceIn(hint, 800, 600, first);
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->overPicture) << "800 x 600 has a border below the picture";
    const host::TextPicture want = host::DrawText(host::ScreenKeysHint());
    EXPECT_EQ(hint.Text().width, want.width);
    EXPECT_EQ(hint.Text().argb, want.argb);
    EXPECT_TRUE(PlaceIn(hint, 800, 600, first + 6 * kSecond - 1));
    EXPECT_FALSE(hint.Over());
    EXPECT_FALSE(PlaceIn(hint, 800, 600, first + 6 * kSecond));
    EXPECT_TRUE(hint.Over());
    EXPECT_FALSE(PlaceIn(hint, 800, 600, first + 7 * kSecond)) << "gone for good";
    hint.Start(false);
    EXPECT_FALSE(PlaceIn(hint, 800, 600, first + 8 * kSecond)) << "once a run";
}

TEST(HintTest, ATerminalGetsOneLineAndTheScreenTheHintAsWell) {
    host::Hint hint;
    testing::internal::CaptureStderr();
    hint.Start(true);
    hint.Start(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "embrel: " + host::ScreenKeysHint() + "\n")
        << "one line, once";
    EXPECT_FALSE(hint.Over());
    EXPECT_TRUE(PlaceIn(hint, 800, 600, 0)) << "the terminal is behind the window";
    EXPECT_TRUE(PlaceIn(hint, 800, 600, 6 * kSecond - 1));
    EXPECT_FALSE(PlaceIn(hint, 800, 600, 6 * kSecond));
}

TEST(HintTest, AWindowWithoutRoomShowsItLaterAndAScanOutThatCannotDrawItEndsIt) {
    host::Hint hint;
    hint.Start(false);
    EXPECT_FALSE(PlaceIn(hint, 320, 240, 0)) << "no room in a small window";
    EXPECT_FALSE(hint.Over()) << "its time runs on";
    const std::optional<host::HintPlace> over = PlaceIn(hint, 1280, 960, kSecond);
    ASSERT_TRUE(over) << "the window grew";
    EXPECT_TRUE(over->overPicture) << "no border at twice the size";
    EXPECT_FALSE(PlaceIn(hint, 800, 600, 6 * kSecond)) << "six seconds from the first call";

    host::Hint failed;
    failed.Start(false);
    ASSERT_TRUE(PlaceIn(failed, 800, 600, 0));
    failed.GiveUp();
    EXPECT_TRUE(failed.Over());
    EXPECT_FALSE(PlaceIn(failed, 800, 600, 1));
}

TEST(HintPlaceTest, InTheBorderBelowElseAlongThePicturesBottomEdge) {
    // The hint's picture is 529 x 11.
    struct Case {
        const char* what;
        int outW, outH;
        Rect text;
        bool overPicture;
    };
    const Case cases[] = {
        {"1280x1024: 32 rows of border, twice the size", 1280, 1024, {111, 997, 1058, 22}, false},
        {"1920x1080: 60 rows, three times", 1920, 1080, {166, 1033, 1587, 33}, false},
        {"1280x960: no border, along the bottom", 1280, 960, {111, 960 - 4 - 22, 1058, 22}, true},
        {"a 640x480 window", 640, 480, {55, 480 - 4 - 11, 529, 11}, true},
    };
    for (const Case& c : cases) {
        const host::Rect fit = host::FitScreen(640, 480, c.outW, c.outH);
        const host::HintPlace place = host::PlaceHint(fit, c.outW, c.outH, 529, 11);
        EXPECT_EQ(place.text, c.text) << c.what << ": got " << place.text.x << "," << place.text.y
                                      << " " << place.text.w << "x" << place.text.h;
        EXPECT_EQ(place.overPicture, c.overPicture) << c.what;
        if (c.overPicture) {
            EXPECT_EQ(place.band, (Rect{c.text.x - 4, c.text.y - 4, c.text.w + 8, c.text.h + 8}))
                << c.what << ": the band darkens only what is around the text";
        }
    }
    const host::Rect tiny = host::FitScreen(640, 480, 320, 240);
    EXPECT_EQ(host::PlaceHint(tiny, 320, 240, 529, 11).text.w, 0) << "no room: no hint";
}

TEST(BitmapFontTest, WhiteInkInABlackEdgeAndBlanksForWhatItLacks) {
    const host::TextPicture text = host::DrawText("Il");
    ASSERT_EQ(text.width, 13);
    ASSERT_EQ(text.height, 11);
    auto at = [&](int x, int y) { return text.argb[static_cast<size_t>(y) * text.width + x]; };
    // 'I': its top bar at row 1, columns 2 to 4; nothing touches the corner.
    EXPECT_EQ(at(2, 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(3, 4), 0xFFFFFFFFu);
    EXPECT_EQ(at(1, 0), 0xFF000000u) << "the edge above the bar";
    EXPECT_EQ(at(0, 10), 0u) << "transparent away from the ink";
    size_t ink = 0;
    for (uint32_t p : text.argb) ink += p == 0xFFFFFFFFu;
    EXPECT_EQ(ink, 11u + 10u) << "'I' has 11 pixels of ink, 'l' 10";
    const host::TextPicture blank = host::DrawText("\x7f\xe2");
    for (uint32_t p : blank.argb) EXPECT_EQ(p, 0u);
    // Every character of the hint is in the font.
    for (const char c : host::ScreenKeysHint()) {
        const host::TextPicture one = host::DrawText(std::string(1, c));
        size_t lit = 0;
        for (uint32_t p : one.argb) lit += p == 0xFFFFFFFFu;
        EXPECT_TRUE(c == ' ' || lit > 0) << "'" << c << "' is missing from the font";
    }
}

}  // namespace
