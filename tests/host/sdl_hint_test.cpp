// The keys' hint: a few seconds on the screen from the first picture,
// wherever there is room for it, and a terminal's line besides.
#include "host/sdl/hint.h"

#include <gtest/gtest.h>

#include "host/sdl/fit_rect.h"
#include "host/sdl/screen_keys.h"

namespace {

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
    const host::TextPicture want = host::DrawText(host::kScreenKeysHint);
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
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("embrel: ") + host::kScreenKeysHint + "\n")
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

}  // namespace
