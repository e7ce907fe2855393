// --record read back with libpng and giflib: exact pixels, palettes and
// frame counts; unwritable files; --stats.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "support/png_file.h"
#include "support/show_frame.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 5, kH = 3, kPitch = 8;

// Frame `n`'s pixels and palette: every frame and palette different.
struct TestFrame {
    std::vector<BYTE> pixels = std::vector<BYTE>(kPitch * kH, 0xEE);
    std::array<PALETTEENTRY, 256> palette{};
};

TestFrame MakeFrame(int n, int paletteSeed) {
    TestFrame f;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            f.pixels[y * kPitch + x] = static_cast<BYTE>(n * 40 + y * kW + x);
    for (int i = 0; i < 256; ++i) {
        f.palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                        static_cast<BYTE>(i * paletteSeed), 0};
    }
    return f;
}

std::vector<BYTE> Packed(const TestFrame& f) {
    std::vector<BYTE> out;
    for (int y = 0; y < kH; ++y)
        out.insert(out.end(), f.pixels.begin() + y * kPitch, f.pixels.begin() + y * kPitch + kW);
    return out;
}

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        dir_ = temp_.path();
    }

    // Runs a headless host over `frames` and finishes it.
    void Run(const host::Options& options, const std::vector<TestFrame>& frames,
             bool* failed = nullptr) {
        host::HeadlessHost h(options);
        h.SetMode(kW, kH);
        for (const TestFrame& f : frames)
            test_support::ShowFrame(h, f.pixels.data(), kPitch, f.palette.data());
        h.Finish();
        if (failed) *failed = h.Failed();
    }

    test_support::TempDir temp_;
    fs::path dir_;
};

using test_support::ReadPng;
using Png = test_support::PngImage;

void ExpectPalette(const GifColorType* colors, const std::array<PALETTEENTRY, 256>& want) {
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(colors[i].Red, want[i].peRed) << i;
        ASSERT_EQ(colors[i].Green, want[i].peGreen) << i;
        ASSERT_EQ(colors[i].Blue, want[i].peBlue) << i;
    }
}

TEST_F(RecordingTest, OnePngPerFrameWithThePaletteAsPlte) {
    const std::vector<TestFrame> frames = {MakeFrame(0, 1), MakeFrame(1, 1), MakeFrame(2, 3)};
    host::Options options;
    options.record = (dir_ / "f-%03d.png").string();
    bool failed = true;
    Run(options, frames, &failed);
    EXPECT_FALSE(failed);

    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        char name[32];
        std::snprintf(name, sizeof name, "f-%03d.png", n);
        Png png;
        ASSERT_TRUE(ReadPng(dir_ / name, &png));
        EXPECT_EQ(png.width, uint32_t{kW});
        EXPECT_EQ(png.height, uint32_t{kH});
        EXPECT_EQ(png.bitDepth, 8);
        EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(png.pixels, Packed(frames[n - 1]));
        ASSERT_EQ(png.palette.size(), 256u);
        for (int i = 0; i < 256; ++i) {
            const PALETTEENTRY& want = frames[n - 1].palette[i];
            ASSERT_EQ(png.palette[i].red, want.peRed);
            ASSERT_EQ(png.palette[i].green, want.peGreen);
            ASSERT_EQ(png.palette[i].blue, want.peBlue);
        }
    }
    EXPECT_FALSE(fs::exists(dir_ / "f-000.png"));
    EXPECT_FALSE(fs::exists(dir_ / "f-004.png"));
}

TEST_F(RecordingTest, OneAnimatedGifWithLocalMapsWhereThePaletteChanges) {
    const std::vector<TestFrame> frames = {MakeFrame(0, 1), MakeFrame(1, 1), MakeFrame(2, 3)};
    // The delay follows the pace: 2 hundredths with no limit, 4 at 25 fps.
    for (auto [fps, delay] : {std::pair{0, 2}, std::pair{25, 4}}) {
        SCOPED_TRACE(fps);
        host::Options options;
        options.maxFps = fps;
        options.record = (dir_ / "run.gif").string();
        Run(options, frames);

        int error = 0;
        GifFileType* gif = DGifOpenFileName(options.record.c_str(), &error);
        ASSERT_NE(gif, nullptr) << GifErrorString(error);
        ASSERT_EQ(DGifSlurp(gif), GIF_OK);
        EXPECT_EQ(gif->SWidth, kW);
        EXPECT_EQ(gif->SHeight, kH);
        ASSERT_EQ(gif->ImageCount, 3);
        ASSERT_NE(gif->SColorMap, nullptr);
        ASSERT_EQ(gif->SColorMap->ColorCount, 256);
        ExpectPalette(gif->SColorMap->Colors, frames[0].palette);

        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const SavedImage& image = gif->SavedImages[i];
            EXPECT_EQ(image.ImageDesc.Width, kW);
            EXPECT_EQ(image.ImageDesc.Height, kH);
            EXPECT_EQ(std::vector<BYTE>(image.RasterBits, image.RasterBits + kW * kH),
                      Packed(frames[i]));
            GraphicsControlBlock gcb;
            ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
            EXPECT_EQ(gcb.DelayTime, delay);
            EXPECT_EQ(gcb.TransparentColor, NO_TRANSPARENT_COLOR);
        }
        EXPECT_EQ(gif->SavedImages[1].ImageDesc.ColorMap, nullptr);
        ASSERT_NE(gif->SavedImages[2].ImageDesc.ColorMap, nullptr);
        ExpectPalette(gif->SavedImages[2].ImageDesc.ColorMap->Colors, frames[2].palette);

        // NETSCAPE2.0 with a loop count of 0: forever.
        const SavedImage& first = gif->SavedImages[0];
        bool loops = false;
        for (int b = 0; b + 1 < first.ExtensionBlockCount; ++b) {
            const ExtensionBlock& app = first.ExtensionBlocks[b];
            const ExtensionBlock& data = first.ExtensionBlocks[b + 1];
            if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(app.Bytes), 11) == "NETSCAPE2.0" &&
                data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 &&
                data.Bytes[2] == 0) {
                loops = true;
            }
        }
        EXPECT_TRUE(loops);
        DGifCloseFile(gif, &error);
    }
}

TEST_F(RecordingTest, AnUnwritableFileIsReportedOnceAndFailsTheRun) {
    // /dev/full takes the open and refuses the writes.
    fs::create_symlink("/dev/full", dir_ / "full.gif");
    fs::create_symlink("/dev/full", dir_ / "full-1.png");
    const struct {
        std::string record;
        std::string reported;
        const char* reason;
    } cases[] = {
        {"/nonexistent-dir/run.gif", "/nonexistent-dir/run.gif", "No such file or directory"},
        {"/nonexistent-dir/f%d.png", "/nonexistent-dir/f1.png", "No such file or directory"},
        // A GIF that cannot be finished says so; one written in place keeps what it got.
        {(dir_ / "full.gif").string(), (dir_ / "full.gif").string(),
         "No space left on device; the recording is incomplete"},
        {(dir_ / "full-%d.png").string(), (dir_ / "full-1.png").string(),
         "No space left on device"},
    };
    // Frames big enough to get past stdio's buffer.
    std::vector<TestFrame> frames(40, MakeFrame(0, 1));
    for (auto& f : frames) {
        f.pixels.resize(kPitch * kH);
        for (size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = static_cast<BYTE>(i * 7919 >> 3);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        host::Options options;
        options.record = c.record;
        bool failed = false;
        ::testing::internal::CaptureStderr();
        Run(options, frames, &failed);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(failed);
        const std::string line = "embrel: cannot write " + c.reported + ": " + c.reason + "\n";
        EXPECT_EQ(err, line);
    }
}

TEST_F(RecordingTest, FinishIsIdempotentAndEndsTheRecording) {
    host::Options options;
    options.record = (dir_ / "f%d.png").string();
    options.stats = true;
    host::HeadlessHost h(options);
    h.SetMode(kW, kH);
    const TestFrame f = MakeFrame(0, 1);
    test_support::ShowFrame(h, f.pixels.data(), kPitch, f.palette.data());
    test_support::ShowFrame(h, f.pixels.data(), kPitch, f.palette.data());
    ::testing::internal::CaptureStderr();
    h.Finish();
    h.Finish();
    const std::string err = ::testing::internal::GetCapturedStderr();
    test_support::ShowFrame(h, f.pixels.data(), kPitch, f.palette.data());
    EXPECT_TRUE(fs::exists(dir_ / "f2.png"));
    EXPECT_FALSE(fs::exists(dir_ / "f3.png"));
    EXPECT_FALSE(h.Failed());

    // One block of statistics.
    EXPECT_EQ(err.rfind("embrel: 2 frames in ", 0), 0u) << err;
    for (const char* stage : {"drawing", "pacing", "recording", "scan-out"}) {
        const size_t at = err.find(stage);
        EXPECT_NE(at, std::string::npos) << stage;
        EXPECT_EQ(err.find(stage, at + 1), std::string::npos) << stage;
    }
}

TEST_F(RecordingTest, NoStatsUnlessAsked) {
    host::Options options;
    ::testing::internal::CaptureStderr();
    Run(options, {MakeFrame(0, 1)});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
