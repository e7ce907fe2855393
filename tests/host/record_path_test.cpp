// Which --record paths are accepted, and the file names a pattern makes.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/host.h"
#include "host/record_path.h"
#include "host/recorder.h"

namespace {

// Which recorder of the build takes a path ("" for none).
TEST(RecordPathTest, Classification) {
    // kind is the name of the recorder expected to take the path, or the empty kInvalid when none
    // should.
    struct Case {
        const char* path;
        std::string kind;
    };
    const std::string kGif = "gif", kMp4 = "mp4", kWebm = "webm", kPngSequence = "png", kInvalid;
    const Case cases[] = {
        {"run.gif", kGif},
        {"run.mp4", kMp4},
        {"/tmp/RUN.WebM", kWebm},
        {"100%.mp4", kMp4},  // as a GIF path, taken as it stands
        {"run.mp4.gif", kGif},
        {"f-%d.mp4", kInvalid},
        {"f-%03d.webm", kInvalid},
        {"run.mkv", kInvalid},
        {"/tmp/with space/RUN.GIF", kGif},
        {"100%.gif", kGif},  // a GIF path is taken as it stands
        {"%s.gif", kGif},
        {"frame-%d.png", kPngSequence},
        {"frame-%04d.png", kPngSequence},
        {"%d", kPngSequence},
        {"f%-5d", kPngSequence},
        {"f%+.3d", kPngSequence},
        {"100%%-%d.png", kPngSequence},
        {"", kInvalid},
        {"run.png", kInvalid},
        {"run.gif.png", kInvalid},
        {"f-%d.gif", kInvalid},
        {"f%d-%d.png", kInvalid},
        {"f%s.png", kInvalid},
        {"f%n.png", kInvalid},
        {"f%x.png", kInvalid},
        {"f%ld.png", kInvalid},
        {"f%*d.png", kInvalid},
        {"f%", kInvalid},
        {"f%04", kInvalid},
        {"100%-%d%.png", kInvalid},
        {"f%999999999d.png", kInvalid},
    };
    for (const Case& c : cases) {
        std::string why;
        const host::RecorderEntry* row = host::FindRecorder(c.path, &why);
        // A null row counts as kInvalid, so one comparison covers both the paths taken and those
        // refused.
        EXPECT_EQ(row ? std::string(row->name) : kInvalid, c.kind) << c.path;
        // The plain check has to agree with the lookup on every path, and it is called here
        // without a place for the reason.
        EXPECT_EQ(host::CheckRecordPath(c.path, nullptr), c.kind != kInvalid) << c.path;
        if (c.kind == kInvalid) {
            EXPECT_FALSE(why.empty()) << c.path;
        }
    }
}

TEST(RecordPathTest, ReasonsNameTheFault) {
    // The second string is a part of the reason and not all of it; the search below accepts it
    // anywhere in the text.
    const std::pair<const char*, const char*> cases[] = {
        {"f%d-%d.png", "more than one %d"},
        {"f%s.png", "'%s' is not allowed"},
        {"run.png",
         "not a path ending in .gif (one animated GIF), or a path ending in .mp4 (an H.264 "
         "video), or a path ending in .webm (a VP9 video), or a name with one %d"},
        {"f-%d.gif", ".gif"},
        {"f-%d.mp4", "a .mp4 path names one video and cannot hold a %d conversion"},
    };
    for (const auto& [path, words] : cases) {
        std::string why;
        EXPECT_FALSE(host::CheckRecordPath(path, &why));
        EXPECT_NE(why.find(words), std::string::npos) << path << ": " << why;
    }
}

TEST(RecordPathTest, FileNamesMatchPrintf) {
    // The conversion alone is compared with printf's own %d.
    const char* conversions[] = {"%d",   "%04d",   "%-4d",  "%+d", "% d",
                                 "%.3d", "%06.3d", "%-+6d", "%1d", "%0d"};
    // Each conversion is tried with numbers both narrower and wider than its field. For %04d, 7
    // becomes 0007, while 12345 keeps all its digits.
    for (const char* conversion : conversions) {
        for (long n : {1L, 7L, 42L, 12345L, 1234567L}) {
            host::FrameFileName name;
            // The doubled percent sign has to come out as a single one next to the real
            // conversion: out/f%%-%04d.png with 7 gives out/f%-0007.png.
            const std::string pattern = std::string("out/f%%-") + conversion + ".png";
            // The pattern has to parse before For can make names from it, so a failure here ends
            // the test.
            ASSERT_TRUE(name.Parse(pattern, nullptr)) << pattern;
            char want[64];
            // %d reads an int, so the long is cast; the largest value, 1234567, fits.
            std::snprintf(want, sizeof want, conversion, static_cast<int>(n));
            EXPECT_EQ(name.For(n), std::string("out/f%-") + want + ".png") << pattern << " " << n;
        }
    }
}

}  // namespace
