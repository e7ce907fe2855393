// What a screen key did, on the screen: a message for three seconds from
// the first picture that shows it, the recording mark with its running
// time, both in the hint's place and at the hint's size.
#include "host/sdl/notice.h"

#include <gtest/gtest.h>

#include "host/sdl/fit_rect.h"

namespace {

constexpr int64_t kSecond = 1'000'000'000;

std::optional<host::HintPlace> PlaceIn(host::Notice& notice, int width, int height, int64_t now) {
    return notice.Place(host::FitScreen(640, 480, width, height), width, height, now);
}

TEST(NoticeTest, AMessageShowsThreeSecondsFromItsFirstPictureAndTheNextTakesItsPlace) {
    host::Notice notice;
    EXPECT_FALSE(PlaceIn(notice, 800, 600, 0)) << "nothing said, nothing shown";
    notice.Say("saved embrel-1.png in /p/Embrel");
    const int64_t first = 50 * kSecond;  // the next picture, whenever it comes
    const std::optional<host::HintPlace> place = PlaceIn(notice, 800, 600, first);
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->overPicture) << "in the border below the picture";
    EXPECT_EQ(notice.Line(), "saved embrel-1.png in /p/Embrel");
    const host::TextPicture want = host::DrawText("saved embrel-1.png in /p/Embrel");
    EXPECT_EQ(notice.Text().argb, want.argb);
    const uint64_t serial = notice.Serial();
    EXPECT_TRUE(PlaceIn(notice, 800, 600, first + 3 * kSecond - 1));
    EXPECT_EQ(notice.Serial(), serial) << "the same line: nothing to draw anew";
    EXPECT_FALSE(PlaceIn(notice, 800, 600, first + 3 * kSecond));
    EXPECT_EQ(notice.Message(), "");

    notice.Say("one");
    ASSERT_TRUE(PlaceIn(notice, 800, 600, 60 * kSecond));
    notice.Say("two");
    ASSERT_TRUE(PlaceIn(notice, 800, 600, 62 * kSecond));
    EXPECT_EQ(notice.Line(), "two");
    EXPECT_GT(notice.Serial(), serial);
    EXPECT_TRUE(PlaceIn(notice, 800, 600, 64 * kSecond)) << "three seconds of its own";
    EXPECT_FALSE(PlaceIn(notice, 800, 600, 65 * kSecond));
}

TEST(NoticeTest, TheMarkRunsFromItsFirstPictureToTheStopBesideWhatIsSaid) {
    host::Notice notice;
    notice.RecordingStarted();
    EXPECT_TRUE(notice.Recording());
    const int64_t start = 100 * kSecond;
    ASSERT_TRUE(PlaceIn(notice, 800, 600, start));
    EXPECT_EQ(notice.Line(), "REC 0:00");
    // A red disc first, as tall as the words, then the words after a space.
    const host::TextPicture& mark = notice.Text();
    EXPECT_EQ(mark.height, host::kFontLineHeight);
    EXPECT_EQ(mark.width, host::kFontLineHeight + host::DrawText(" REC 0:00").width);
    EXPECT_EQ(mark.argb[static_cast<size_t>(5) * mark.width + 5], 0xFFE8202Au) << "red inside";
    EXPECT_EQ(mark.argb[0], 0u) << "transparent at the corner";
    const uint64_t serial = notice.Serial();
    ASSERT_TRUE(PlaceIn(notice, 800, 600, start + 7 * kSecond + kSecond / 2));
    EXPECT_EQ(notice.Line(), "REC 0:07");
    EXPECT_NE(notice.Serial(), serial) << "a new second: drawn anew";
    notice.Say("saved a.png in /p");
    ASSERT_TRUE(PlaceIn(notice, 800, 600, start + 8 * kSecond));
    EXPECT_EQ(notice.Line(), "REC 0:08   saved a.png in /p");
    notice.RecordingStopped();
    ASSERT_TRUE(PlaceIn(notice, 800, 600, start + 9 * kSecond));
    EXPECT_EQ(notice.Line(), "saved a.png in /p") << "the message keeps its time";
    EXPECT_FALSE(PlaceIn(notice, 800, 600, start + 11 * kSecond));

    notice.RecordingStarted();
    ASSERT_TRUE(PlaceIn(notice, 800, 600, start + 20 * kSecond));
    EXPECT_EQ(notice.Line(), "REC 0:00") << "a new video's time starts again";
    notice.GiveUp();
    EXPECT_FALSE(PlaceIn(notice, 800, 600, start + 21 * kSecond))
        << "a scan-out that cannot draw it";
}

TEST(NoticeTest, TheHintsSizeAndALongMessageLosesItsMiddle) {
    struct Case {
        int width, height;
        int lineHeight;  // the hint's in that window
    };
    for (const Case c : {Case{640, 480, 11}, Case{1280, 1024, 22}, Case{1920, 1080, 33}}) {
        host::Notice notice;
        notice.RecordingStarted();
        const std::optional<host::HintPlace> place = PlaceIn(notice, c.width, c.height, 0);
        ASSERT_TRUE(place) << c.width;
        EXPECT_EQ(place->text.h, c.lineHeight) << c.width << ": a short line does not grow";
    }
    const std::string folder = "/home/someone/" + std::string(150, 'x') + "/Pictures/Embrel";
    host::Notice notice;
    notice.Say("saved embrel-2024.png in " + folder);
    const std::optional<host::HintPlace> place = PlaceIn(notice, 640, 480, 0);
    ASSERT_TRUE(place);
    EXPECT_LE(place->text.w + 2 * host::kHintMargin, 640) << notice.Line();
    EXPECT_GT(place->text.w, 640 - 2 * host::kHintMargin - 2 * host::kFontAdvance)
        << "as much as fits: " << notice.Line();
    EXPECT_EQ(notice.Line().rfind("saved embrel-2024.png in /home/", 0), 0u) << notice.Line();
    EXPECT_NE(notice.Line().find("..."), std::string::npos) << notice.Line();
    EXPECT_EQ(notice.Line().substr(notice.Line().size() - 16), "/Pictures/Embrel") << notice.Line();
    EXPECT_EQ(notice.Message(), "saved embrel-2024.png in " + folder) << "said whole";
}

TEST(NoticeTest, RunningTimes) {
    const std::pair<int64_t, const char*> cases[] = {
        {-5, "0:00"},
        {0, "0:00"},
        {59 * kSecond + kSecond - 1, "0:59"},
        {61 * kSecond, "1:01"},
        {(12 * 60 + 30) * kSecond, "12:30"},
        {3723 * kSecond, "1:02:03"},
    };
    for (const auto& [ns, want] : cases) EXPECT_EQ(host::RunningTime(ns), want) << ns;
}

}  // namespace
