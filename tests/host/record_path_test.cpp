// Which --record paths are accepted, and the file names a pattern makes.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/host.h"
#include "host/record_path.h"

namespace {

TEST(RecordPathTest, Classification) {
    using host::RecordKind;
    struct Case {
        const char* path;
        RecordKind kind;
    };
    const Case cases[] = {
        {"run.gif", RecordKind::kGif},
        {"/tmp/with space/RUN.GIF", RecordKind::kGif},
        {"100%.gif", RecordKind::kGif},  // a GIF path is taken as it stands
        {"%s.gif", RecordKind::kGif},
        {"frame-%d.png", RecordKind::kPngSequence},
        {"frame-%04d.png", RecordKind::kPngSequence},
        {"%d", RecordKind::kPngSequence},
        {"f%-5d", RecordKind::kPngSequence},
        {"f%+.3d", RecordKind::kPngSequence},
        {"100%%-%d.png", RecordKind::kPngSequence},
        {"", RecordKind::kInvalid},
        {"run.png", RecordKind::kInvalid},
        {"run.gif.png", RecordKind::kInvalid},
        {"f-%d.gif", RecordKind::kInvalid},
        {"f%d-%d.png", RecordKind::kInvalid},
        {"f%s.png", RecordKind::kInvalid},
        {"f%n.png", RecordKind::kInvalid},
        {"f%x.png", RecordKind::kInvalid},
        {"f%ld.png", RecordKind::kInvalid},
        {"f%*d.png", RecordKind::kInvalid},
        {"f%", RecordKind::kInvalid},
        {"f%04", RecordKind::kInvalid},
        {"100%-%d%.png", RecordKind::kInvalid},
        {"f%999999999d.png", RecordKind::kInvalid},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(host::ClassifyRecordPath(c.path, &why), c.kind) << c.path;
        EXPECT_EQ(host::CheckRecordPath(c.path, nullptr), c.kind != RecordKind::kInvalid) << c.path;
        if (c.kind == RecordKind::kInvalid) {
            EXPECT_FALSE(why.empty()) << c.path;
        }
    }
}

TEST(RecordPathTest, ReasonsNameTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"f%d-%d.png", "more than one %d"},
        {"f%s.png", "'%s' is not allowed"},
        {"run.png", "neither ends in .gif nor holds a %d"},
        {"f-%d.gif", ".gif"},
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
    for (const char* conversion : conversions) {
        for (long n : {1L, 7L, 42L, 12345L, 1234567L}) {
            host::FrameFileName name;
            const std::string pattern = std::string("out/f%%-") + conversion + ".png";
            ASSERT_TRUE(name.Parse(pattern, nullptr)) << pattern;
            char want[64];
            std::snprintf(want, sizeof want, conversion, static_cast<int>(n));
            EXPECT_EQ(name.For(n), std::string("out/f%-") + want + ".png") << pattern << " " << n;
        }
    }
}

}  // namespace
