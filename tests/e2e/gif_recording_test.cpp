// The real binary, headless: a GIF recording of a run shows, frame for
// frame, what a PNG recording of the same run shows (the run is the same
// every time), in real time, in a fraction of the bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/gif_file.h"
#include "support/png_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 300;  // five seconds at 60 a second

int RunHeadless(const std::string& record, const std::string& errFile) {
    const std::string command = std::string(EMBREL_BINARY) + " --headless --frames " +
                                std::to_string(kFrames) + " --record '" + record + "' 2>'" +
                                errFile + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GifRecording, KeepsTheFramesOnItsTicksExactlyAsThePngsShowThem) {
    test_support::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    ASSERT_EQ(RunHeadless(dir / "f-%03d.png", dir / "png.err"), 0);
    const std::string gifPath = dir / "run.gif";
    ASSERT_EQ(RunHeadless(gifPath, dir / "gif.err"), 0);

    // With no limit the pace is taken as 60 a second: the GIF shows at its
    // 2-hundredth ticks the frame due then, 5 of every 6.
    test_support::GifAnimation gif;
    int kept = 0, hundredths = 0;
    std::string why;
    const bool read = test_support::ReadGif(
        gifPath, &gif,
        [&](const test_support::GifFrame& f) {
            const int source = kept * 60 / 50;  // the frame shown at tick `kept`
            SCOPED_TRACE("GIF frame " + std::to_string(kept) + ", run frame " +
                         std::to_string(source + 1));
            ++kept;
            hundredths += f.delayCs;
            EXPECT_EQ(f.delayCs, 2);
            char name[32];
            std::snprintf(name, sizeof name, "f-%03d.png", source + 1);
            test_support::PngImage png;
            ASSERT_TRUE(test_support::ReadPng(dir / name, &png));
            ASSERT_EQ(png.pixels.size(), f.indices.size());
            EXPECT_TRUE(png.pixels == f.indices) << "the values differ";
            for (size_t i = 0; i < f.indices.size(); ++i) {
                const test_support::PngColor c = png.palette[png.pixels[i]];
                ASSERT_EQ(f.colors[i], (test_support::GifColor{c.red, c.green, c.blue}))
                    << "pixel " << i;
            }
        },
        &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(gif.width, 640);
    EXPECT_EQ(gif.height, 480);
    EXPECT_EQ(kept, 250);
    EXPECT_EQ(hundredths, 500);  // the run's five seconds

    // Whole frames take about 150 KB each; drawn over the last, about 93.
    const auto bytes = fs::file_size(gifPath);
    std::printf("%d frames, %d hundredths, %ju bytes (%ju a frame)\n", kept, hundredths,
                static_cast<uintmax_t>(bytes), static_cast<uintmax_t>(bytes / 250));
    EXPECT_LE(bytes, 250u * 100'000);
}

}  // namespace
