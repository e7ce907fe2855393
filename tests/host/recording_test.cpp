// --record read back with libpng and giflib: exact pixels, palettes and
// frame counts; unwritable files; --stats.
#include <gif_lib.h>  // DISPOSE_DO_NOT
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/recorder.h"
#include "support/gif_file.h"
#include "support/png_file.h"
#include "support/show_frame.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 5, kH = 3, kPitch = 8;

// Frame `n`'s pixels and palette: every frame and palette different.
struct TestFrame {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kPitch * kH, 0xEE);
    std::array<host::Colour, 256> palette{};
};

TestFrame MakeFrame(int n, int paletteSeed) {
    TestFrame f;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            f.pixels[y * kPitch + x] = static_cast<uint8_t>(n * 40 + y * kW + x);
    for (int i = 0; i < 256; ++i) {
        f.palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                        static_cast<uint8_t>(i * paletteSeed), 0};
    }
    return f;
}

std::vector<uint8_t> Packed(const TestFrame& f) {
    std::vector<uint8_t> out;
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
    // `quit`: whether the run was asked to end before Finish.
    void Run(const host::Options& options, const std::vector<TestFrame>& frames,
             bool* failed = nullptr, bool* quit = nullptr) {
        host::HeadlessHost h(options);
        h.SetMode(kW, kH);
        for (const TestFrame& f : frames)
            test_support::ShowFrame(h, f.pixels.data(), kPitch, f.palette.data());
        if (quit) *quit = h.QuitRequested();
        h.Finish();
        if (failed) *failed = h.Failed();
    }

    test_support::TempDir temp_;
    fs::path dir_;
};

using test_support::ReadPng;
using Png = test_support::PngImage;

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
            const host::Colour& want = frames[n - 1].palette[i];
            ASSERT_EQ(png.palette[i].red, want.red);
            ASSERT_EQ(png.palette[i].green, want.green);
            ASSERT_EQ(png.palette[i].blue, want.blue);
        }
    }
    EXPECT_FALSE(fs::exists(dir_ / "f-000.png"));
    EXPECT_FALSE(fs::exists(dir_ / "f-004.png"));
}

// A screen of the GIF tests, rows `kGifPitch` apart as the host's are.
constexpr int kGifW = 64, kGifH = 20, kGifPitch = 72;
struct GifScreen {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kGifPitch * kGifH, 0xEE);
    std::array<host::Colour, 256> palette{};
    uint8_t& At(int x, int y) { return pixels[y * kGifPitch + x]; }
};

// Frames that take the GIF's diffing through its cases: a block changed,
// every other row changed (as the flame cools), nothing changed, a palette
// whose first half changes colour under unchanged values, changes that
// need all 256 values, then small scattered changes.
std::vector<GifScreen> GifScreens() {
    std::vector<GifScreen> s(12);
    for (int i = 0; i < 256; ++i) {
        s[0].palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i / 2), 0};
    }
    for (int y = 0; y < kGifH; ++y)
        for (int x = 0; x < kGifW; ++x) s[0].At(x, y) = static_cast<uint8_t>(x * 4 + y);
    unsigned lcg = 12345;
    for (size_t n = 1; n < s.size(); ++n) {
        s[n] = s[n - 1];
        switch (n) {
            case 1:
                for (int y = 3; y < 7; ++y)
                    for (int x = 5; x < 15; ++x) ++s[n].At(x, y);
                break;
            case 2:
                for (int y = 0; y < kGifH; y += 2)
                    for (int x = 0; x < kGifW; ++x) s[n].At(x, y) += 3;
                break;
            case 3:
                break;
            case 4:
                for (int i = 0; i < 128; ++i) ++s[n].palette[i].green;
                break;
            case 5: {
                // 256 pixels take the 256 values, each one different from
                // what the pixel had (the first rotation that gives that).
                auto differs = [&](int k) {
                    for (int i = 0; i < 256; ++i)
                        if (s[n].At(i % kGifW, i / kGifW) == ((i + k) & 255)) return false;
                    return true;
                };
                int k = 0;
                while (!differs(k)) ++k;
                for (int i = 0; i < 256; ++i)
                    s[n].At(i % kGifW, i / kGifW) = static_cast<uint8_t>(i + k);
                break;
            }
            default:
                for (int k = 0; k < 40; ++k) {
                    lcg = lcg * 1103515245 + 12345;
                    s[n].At((lcg >> 8) % kGifW, (lcg >> 20) % kGifH) =
                        static_cast<uint8_t>(lcg >> 24);
                }
        }
    }
    return s;
}

bool SamePalette(const std::array<host::Colour, 256>& a, const std::array<host::Colour, 256>& b) {
    for (int i = 0; i < 256; ++i) {
        if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue)
            return false;
    }
    return true;
}

// Records `screens` through the .gif row of the recorders' table at `fps`.
void RecordGif(const std::string& path, int fps, const std::vector<GifScreen>& screens) {
    std::string why;
    const host::RecorderEntry* row = host::FindRecorder(path, &why);
    ASSERT_NE(row, nullptr) << why;
    ASSERT_STREQ(row->name, "gif");
    std::unique_ptr<host::Recorder> recorder = row->make(path, fps);
    std::string error;
    for (size_t n = 0; n < screens.size(); ++n) {
        const GifScreen& s = screens[n];
        ASSERT_TRUE(recorder->Write(s.pixels.data(), kGifPitch, kGifW, kGifH, s.palette.data(),
                                    host::FrameExactTime(n, fps), &error))
            << error;
    }
    ASSERT_TRUE(recorder->Finish(&error)) << error;
}

// Decoded frame `f` shows exactly `want`: every value, and every colour.
void ExpectShows(const test_support::GifFrame& f, const GifScreen& want) {
    ASSERT_EQ(f.map.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(f.map[i], (test_support::GifColor{want.palette[i].red, want.palette[i].green,
                                                    want.palette[i].blue}))
            << "colour " << i;
    }
    for (int y = 0; y < kGifH; ++y) {
        for (int x = 0; x < kGifW; ++x) {
            const uint8_t v = want.pixels[y * kGifPitch + x];
            ASSERT_EQ(f.indices[y * kGifW + x], v) << x << "," << y;
            ASSERT_EQ(f.colors[y * kGifW + x], f.map[v]) << x << "," << y;
        }
    }
}

TEST_F(RecordingTest, GifFramesDecodeExactlyAtTheRecordedPace) {
    const std::vector<GifScreen> screens = GifScreens();
    // Up to 50 a second every frame is kept, its delay the hundredths up
    // to the next one's start; above, the frames on the 2-hundredth ticks.
    const struct {
        int fps;
        std::vector<int> kept;
        std::vector<int> delays;
    } cases[] = {
        {25, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {30, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {4, 3, 3, 4, 3, 3, 4, 3, 3, 4, 3, 3}},
        {50, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {60, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {0, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},  // no limit: as 60
        {100, {0, 2, 4, 6, 8, 10}, {2, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("fps " + std::to_string(c.fps));
        const std::string path = (dir_ / "run.gif").string();
        RecordGif(path, c.fps, screens);
        test_support::GifAnimation gif;
        std::string why;
        ASSERT_TRUE(test_support::ReadGif(path, &gif, &why)) << why;
        EXPECT_EQ(gif.width, kGifW);
        EXPECT_EQ(gif.height, kGifH);
        EXPECT_TRUE(gif.loopsForever);
        ASSERT_EQ(gif.frames.size(), c.kept.size());
        int total = 0;
        for (size_t k = 0; k < c.kept.size(); ++k) {
            SCOPED_TRACE("frame " + std::to_string(k) + " of " + std::to_string(c.kept[k]));
            const test_support::GifFrame& f = gif.frames[k];
            const GifScreen& want = screens[c.kept[k]];
            EXPECT_EQ(f.delayCs, c.delays[k]);
            EXPECT_EQ(f.disposal, DISPOSE_DO_NOT);
            total += f.delayCs;
            ExpectShows(f, want);
            // The first palette is the global table; a frame under another
            // palette carries its own.
            const bool firstPalette = SamePalette(want.palette, screens[0].palette);
            EXPECT_EQ(f.localMap, !firstPalette);
        }
        ExpectShows(gif.frames[0], screens[0]);
        EXPECT_EQ(gif.globalMap, gif.frames[0].map);
        // The first frame is whole; later ones cover what changed.
        const test_support::GifFrame& first = gif.frames[0];
        EXPECT_EQ(first.transparent, -1);
        EXPECT_EQ(std::vector<int>({first.left, first.top, first.width, first.height}),
                  std::vector<int>({0, 0, kGifW, kGifH}));
        // The run's length: frames / fps seconds, in hundredths, to a tick.
        const int fps = c.fps > 0 ? c.fps : 60;
        EXPECT_EQ(total, fps > 50 ? (12 * 50 + fps - 1) / fps * 2 : (1200 + fps - 1) / fps);
    }
}

TEST_F(RecordingTest, GifFramesCoverOnlyWhatChanged) {
    const std::vector<GifScreen> screens = GifScreens();
    const std::string path = (dir_ / "run.gif").string();
    RecordGif(path, 25, screens);
    test_support::GifAnimation gif;
    ASSERT_TRUE(test_support::ReadGif(path, &gif));
    ASSERT_EQ(gif.frames.size(), screens.size());
    auto rect = [&](size_t n) {
        const test_support::GifFrame& f = gif.frames[n];
        return std::vector<int>({f.left, f.top, f.width, f.height});
    };
    EXPECT_EQ(rect(1), std::vector<int>({5, 3, 10, 4}));             // the block
    EXPECT_EQ(rect(2), std::vector<int>({0, 0, kGifW, kGifH - 1}));  // rows 0, 2 ... 18
    EXPECT_EQ(rect(3), std::vector<int>({0, 0, 1, 1}));  // nothing: one transparent pixel
    for (size_t n = 1; n < screens.size(); ++n) {
        SCOPED_TRACE(n);
        // Changes that use all 256 values leave no index to stand for
        // "unchanged"; every other frame has one.
        EXPECT_EQ(gif.frames[n].transparent == -1, n == 5);
    }
}

// Noise over a larger screen: LZW tables that fill up and clear many
// times within a frame, and codes of every width.
TEST_F(RecordingTest, GifNoiseDecodesExactly) {
    constexpr int w = 320, h = 200;
    std::array<host::Colour, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13),
                      static_cast<uint8_t>(i), 0};
    std::vector<std::vector<uint8_t>> frames(4, std::vector<uint8_t>(w * h));
    unsigned lcg = 7;
    for (size_t n = 0; n < frames.size(); ++n) {
        if (n > 0) frames[n] = frames[n - 1];
        for (int i = 0; i < w * h; ++i) {
            lcg = lcg * 1103515245 + 12345;
            // The first frame everywhere; later ones about half the pixels.
            if (n == 0 || (lcg >> 16) % 2 == 0) frames[n][i] = static_cast<uint8_t>(lcg >> 24);
        }
    }
    const std::string path = (dir_ / "noise.gif").string();
    std::unique_ptr<host::Recorder> recorder = host::FindRecorder(path, nullptr)->make(path, 25);
    std::string error;
    for (size_t n = 0; n < frames.size(); ++n) {
        ASSERT_TRUE(recorder->Write(frames[n].data(), w, w, h, palette.data(),
                                    host::FrameExactTime(n, 25), &error));
    }
    ASSERT_TRUE(recorder->Finish(&error)) << error;

    test_support::GifAnimation gif;
    std::string why;
    ASSERT_TRUE(test_support::ReadGif(path, &gif, &why)) << why;
    ASSERT_EQ(gif.frames.size(), frames.size());
    for (size_t n = 0; n < frames.size(); ++n) EXPECT_EQ(gif.frames[n].indices, frames[n]) << n;
}

// What ffprobe reads of a video's stream: "codec,width,height,pix_fmt,
// rate,frames" ("" when it cannot read it).
std::string Probe(const std::string& path) {
    const std::string command =
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames -of csv=p=0 '" +
        path + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// The video rows as another part of the host starts them (a recording key):
// a recorder made for a path, frames, Finish; or a write that fails and
// says the recording is incomplete. Run under the sanitizers too, for what
// the encoders are given and given back.
TEST_F(RecordingTest, VideoRowsRecordWholeFilesOrSayTheyAreIncomplete) {
    if (std::system("command -v ffprobe >/dev/null") != 0) GTEST_SKIP() << "no ffprobe";
    fs::create_symlink("/dev/full", dir_ / "full.webm");
    // Noise, so that the failing case fails inside Write, past the buffers.
    constexpr int w = 320, h = 240;
    unsigned lcg = 1;
    std::array<host::Colour, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i), 0, static_cast<uint8_t>(255 - i), 0};
    std::vector<uint8_t> pixels(w * h);
    const struct {
        std::string name, path;
        int fps;
        std::string probed;  // for a complete recording
        std::string error;   // for a failed one
    } cases[] = {
        {"mp4", (dir_ / "run.mp4").string(), 25, "h264,320,240,yuv420p,25/1,40", ""},
        {"webm", (dir_ / "run.webm").string(), 0, "vp9,320,240,yuv420p,60/1,40", ""},
        {"webm", (dir_ / "full.webm").string(), 60, "",
         "cannot write " + (dir_ / "full.webm").string() +
             ": No space left on device; the recording is incomplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        const host::RecorderEntry* row = host::FindRecorder(c.path, &why);
        ASSERT_NE(row, nullptr) << why;
        EXPECT_EQ(row->name, c.name);
        std::unique_ptr<host::Recorder> recorder = row->make(c.path, c.fps);
        std::string error;
        bool written = true;
        for (int n = 0; n < 40 && written; ++n) {
            for (uint8_t& p : pixels)
                p = static_cast<uint8_t>((lcg = lcg * 1103515245 + 12345) >> 24);
            written = recorder->Write(pixels.data(), w, w, h, palette.data(),
                                      host::FrameExactTime(n, c.fps), &error);
        }
        if (!c.error.empty()) {
            EXPECT_FALSE(written) << "Write did not notice the full disk";
        }
        if (written) written = recorder->Finish(&error);
        EXPECT_EQ(written, c.error.empty());
        EXPECT_EQ(error, c.error);
        if (written) {
            EXPECT_EQ(Probe(c.path), c.probed);
        }
        recorder.reset();  // after a failure too: nothing is left to free twice
    }
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
}

// --record replaces the file that had its name when the run began, as
// documented; one that appeared during the run (another run's, saved
// first) is kept, and the recording goes under the next free name, with a
// line that names it.
TEST_F(RecordingTest, AFileThatAppearedDuringTheRunIsKeptAndTheRecordingTakesTheNextName) {
    const struct {
        const char* what;
        bool thereAtStart;
        bool madeDuring;
        const char* goesTo;
    } cases[] = {
        {"a free name", false, false, "run.gif"},
        {"a file there at the start", true, false, "run.gif"},
        {"a file made during the run", false, true, "run-2.gif"},
        {"a file there at the start, replaced during the run", true, true, "run-2.gif"},
    };
    const std::vector<TestFrame> frames = {MakeFrame(0, 1), MakeFrame(1, 1), MakeFrame(2, 3)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir_ / "run.gif";
        if (c.thereAtStart) std::ofstream(path) << "old";
        host::Options options;
        options.record = path.string();
        host::HeadlessHost h(options);
        h.SetMode(kW, kH);
        for (const TestFrame& f : frames) {
            test_support::ShowFrame(h, f.pixels.data(), kPitch, f.palette.data());
            if (c.madeDuring && &f == &frames[1]) {
                std::ofstream(dir_ / "other") << "another's";
                fs::rename(dir_ / "other", path);
            }
        }
        ::testing::internal::CaptureStderr();
        h.Finish();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(h.Failed());
        const fs::path went = dir_ / c.goesTo;
        EXPECT_EQ(err, went == path ? ""
                                    : "embrel: a file named " + path.string() +
                                          " appeared during the run; the recording was saved as " +
                                          went.string() + "\n");
        test_support::GifAnimation gif;
        ASSERT_TRUE(test_support::ReadGif(went.string(), &gif)) << went;
        EXPECT_EQ(gif.frames.size(), frames.size());
        if (c.madeDuring) {
            std::ifstream kept(path);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "another's");
        }
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
        EXPECT_EQ(files, c.madeDuring ? 2u : 1u) << "nothing else, no temporary";
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    }
}

// The timestamps of a video's frames, in slots of 1 / fps seconds, in
// order of time (empty when ffprobe cannot read it).
std::vector<int64_t> VideoSlots(const std::string& path, int fps) {
    const std::string command =
        "ffprobe -v error -select_streams v:0 -show_entries packet=pts_time "
        "-of csv=p=0 '" +
        path + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<int64_t> slots;
    char line[64];
    while (pipe && std::fgets(line, sizeof line, pipe.get()))
        slots.push_back(std::llround(std::strtod(line, nullptr) * fps));
    std::sort(slots.begin(), slots.end());
    return slots;
}

// A 64 x 48 screen whose first two pixels number the frame (so a GIF or a
// PNG shows which frame it kept), the rest of it moving with the number.
constexpr int kTimedW = 64, kTimedH = 48;
std::vector<uint8_t> NumberedFrame(int n) {
    std::vector<uint8_t> pixels(kTimedW * kTimedH);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 3 + n);
    pixels[0] = static_cast<uint8_t>(n);
    pixels[1] = static_cast<uint8_t>(n >> 8);
    return pixels;
}
int NumberOf(const std::vector<uint8_t>& pixels) {
    return pixels[0] | pixels[1] << 8;
}

// `count` times `period` nanoseconds apart, from `first`.
std::vector<int64_t> Every(int count, int64_t period, int64_t first = 0) {
    std::vector<int64_t> times;
    for (int k = 0; k < count; ++k) times.push_back(first + k * period);
    return times;
}

constexpr int64_t kMs = 1'000'000;

// Frames given at their times, as a screen shows them: a video keeps at
// most one a slot of 1 / fps seconds, and each kept frame lasts until the
// next one's time, a stall a second at most; the GIF then keeps, of the
// frames on one of its ticks, the last. A PNG set, which has no times,
// keeps every frame.
TEST_F(RecordingTest, RecordersTakeFramesAtTheirTimes) {
    std::vector<int64_t> jittery = {0};  // 60 a second, half a slot out of step, 3 ms either way
    for (int k = 1; k < 12; ++k)
        jittery.push_back(k * 16'666'667 + 8 * kMs + (k % 3 - 1) * 3 * kMs);
    std::vector<int64_t> stalled = Every(3, 16'666'667);
    for (int k = 2; k < 5; ++k) stalled.push_back(k * 16'666'667 + 3600'000 * kMs);
    const struct {
        const char* name;
        int fps;                     // the recording's
        std::vector<int64_t> times;  // when each frame was shown
        std::vector<int64_t> slots;  // where a video has the frames it keeps
        std::vector<int> gifKept;    // the frames the GIF shows
        std::vector<int> gifDelays;  // for how long, in hundredths
    } cases[] = {
        {"60 a second, out of step and jittery",
         60,
         jittery,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {0, 1, 2, 3, 4, 6, 7, 8, 9, 10},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"30 a second into 60: each held two slots",
         60,
         Every(6, 33'333'333),
         {0, 2, 4, 6, 8, 10},
         {0, 1, 2, 3, 4, 5},
         {4, 4, 2, 4, 4, 2}},
        {"120 a second into 60: one in two",
         60,
         Every(12, 8'333'333),
         {0, 1, 2, 3, 4, 5, 6},
         {0, 1, 3, 5, 7, 11},
         {2, 2, 2, 2, 2, 2}},
        {"5000 a second into 60",
         60,
         Every(500, 200'000),
         {0, 1, 2, 3, 4, 5, 6},
         {0, 21, 105, 188, 271, 438},
         {2, 2, 2, 2, 2, 2}},
        {"30 a second with a late frame",
         30,
         {0, 33'333'333, 66'666'667, 140 * kMs, 166'666'667},
         {0, 1, 2, 4, 5},
         {0, 1, 2, 3, 4},
         {4, 3, 7, 3, 3}},
        {"irregular",
         60,
         {0, 16 * kMs, 50 * kMs, 51 * kMs, 100 * kMs, 250 * kMs},
         {0, 1, 3, 6, 15},
         {0, 1, 2, 4, 5},
         {2, 4, 4, 16, 2}},
        {"an hour's stall, held a second",
         60,
         stalled,
         {0, 1, 2, 62, 63, 64},
         {0, 1, 2, 3, 4, 5},
         {2, 2, 100, 2, 2, 2}},
    };
    const bool probe = std::system("command -v ffprobe >/dev/null") == 0;
    std::array<host::Colour, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 5),
                      static_cast<uint8_t>(~i), 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        for (const char* name : {"run.gif", "run.mp4", "run.webm", "f-%03d.png"}) {
            SCOPED_TRACE(name);
            const std::string path = (dir_ / name).string();
            std::string error;
            const host::RecorderEntry* row = host::FindRecorder(path, &error);
            ASSERT_NE(row, nullptr) << error;
            std::unique_ptr<host::Recorder> recorder = row->make(path, c.fps);
            for (size_t n = 0; n < c.times.size(); ++n) {
                const std::vector<uint8_t> pixels = NumberedFrame(static_cast<int>(n));
                ASSERT_TRUE(recorder->Write(pixels.data(), kTimedW, kTimedW, kTimedH,
                                            palette.data(), c.times[n], &error))
                    << error;
            }
            ASSERT_TRUE(recorder->Finish(&error)) << error;
        }

        test_support::GifAnimation gif;
        std::string why;
        ASSERT_TRUE(test_support::ReadGif((dir_ / "run.gif").string(), &gif, &why)) << why;
        std::vector<int> shown, delays;
        for (const test_support::GifFrame& f : gif.frames) {
            shown.push_back(NumberOf(f.indices));
            delays.push_back(f.delayCs);
        }
        EXPECT_EQ(shown, c.gifKept);
        EXPECT_EQ(delays, c.gifDelays);

        std::vector<int> pngs;
        for (int n = 1;; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "f-%03d.png", n);
            if (!fs::exists(dir_ / name)) break;
            Png png;
            ASSERT_TRUE(ReadPng(dir_ / name, &png));
            pngs.push_back(NumberOf(png.pixels));
        }
        std::vector<int> every(c.times.size());
        std::iota(every.begin(), every.end(), 0);
        EXPECT_EQ(pngs, every);

        if (!probe) continue;
        EXPECT_EQ(VideoSlots((dir_ / "run.mp4").string(), c.fps), c.slots);
        EXPECT_EQ(VideoSlots((dir_ / "run.webm").string(), c.fps), c.slots);
    }
    if (!probe) GTEST_SKIP() << "no ffprobe: the videos' timestamps were not read";
}

// A WebM's timestamps are milliseconds: at a rate above 1000 frames a
// second it keeps at most one frame a millisecond, never two at one time,
// where an MP4 keeps them all.
TEST_F(RecordingTest, AWebmNeverRepeatsATimestamp) {
    if (std::system("command -v ffprobe >/dev/null") != 0) GTEST_SKIP() << "no ffprobe";
    std::array<host::Colour, 256> palette{};
    const std::vector<int64_t> times = Every(40, 500'000);
    for (const char* name : {"run.mp4", "run.webm"}) {
        const std::string path = (dir_ / name).string();
        std::unique_ptr<host::Recorder> recorder =
            host::FindRecorder(path, nullptr)->make(path, 2000);
        std::string error;
        for (size_t n = 0; n < times.size(); ++n) {
            const std::vector<uint8_t> pixels = NumberedFrame(static_cast<int>(n));
            ASSERT_TRUE(recorder->Write(pixels.data(), kTimedW, kTimedW, kTimedH, palette.data(),
                                        times[n], &error))
                << error;
        }
        ASSERT_TRUE(recorder->Finish(&error)) << error;
    }
    std::vector<int64_t> every(40);
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(VideoSlots((dir_ / "run.mp4").string(), 2000), every);
    std::vector<int64_t> milliseconds(21);
    std::iota(milliseconds.begin(), milliseconds.end(), 0);
    EXPECT_EQ(VideoSlots((dir_ / "run.webm").string(), 1000), milliseconds);
}

// Headless, a recording is the frames' count at the run's pace, however
// fast they come: a GIF of 12 frames shown at once is the 60 row's above.
TEST_F(RecordingTest, AHeadlessRunIsFrameExactHoweverFastItRuns) {
    const std::vector<GifScreen> screens = GifScreens();
    host::Options options;
    options.record = (dir_ / "run.gif").string();
    {
        host::HeadlessHost h(options);
        h.SetMode(kGifW, kGifH);
        for (const GifScreen& s : screens)
            test_support::ShowFrame(h, s.pixels.data(), kGifPitch, s.palette.data());
        h.Finish();
        EXPECT_FALSE(h.Failed());
    }
    test_support::GifAnimation gif;
    ASSERT_TRUE(test_support::ReadGif(options.record, &gif));
    ASSERT_EQ(gif.frames.size(), 10u);
    for (const test_support::GifFrame& f : gif.frames) EXPECT_EQ(f.delayCs, 2);
    ExpectShows(gif.frames[5], screens[6]);
}

// A failure during the run ends it there (Escape reads as down); one at
// the end fails it all the same.
TEST_F(RecordingTest, AnUnwritableFileIsReportedOnceAndFailsTheRun) {
    // /dev/full takes the open and refuses the writes.
    fs::create_symlink("/dev/full", dir_ / "full.gif");
    fs::create_symlink("/dev/full", dir_ / "full-1.png");
    fs::create_symlink("/dev/full", dir_ / "later-3.png");
    const struct {
        std::string record;
        std::string reported;
        const char* reason;
        bool endsTheRun;  // fails during the frames, not at Finish
    } cases[] = {
        {"/nonexistent-dir/run.gif", "/nonexistent-dir/run.gif", "No such file or directory", true},
        {"/nonexistent-dir/f%d.png", "/nonexistent-dir/f1.png", "No such file or directory", true},
        // A GIF that cannot be finished says so; one written in place keeps
        // what it got. Its frames all fit in its buffer: it fails at the end.
        {(dir_ / "full.gif").string(), (dir_ / "full.gif").string(),
         "No space left on device; the recording is incomplete", false},
        {(dir_ / "full-%d.png").string(), (dir_ / "full-1.png").string(), "No space left on device",
         true},
        // A set that has frames already lacks the rest.
        {(dir_ / "later-%d.png").string(), (dir_ / "later-3.png").string(),
         "No space left on device; the recording is incomplete", true},
    };
    // Frames big enough to get past stdio's buffer.
    std::vector<TestFrame> frames(40, MakeFrame(0, 1));
    for (auto& f : frames) {
        f.pixels.resize(kPitch * kH);
        for (size_t i = 0; i < f.pixels.size(); ++i)
            f.pixels[i] = static_cast<uint8_t>(i * 7919 >> 3);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        host::Options options;
        options.record = c.record;
        bool failed = false, quit = false;
        ::testing::internal::CaptureStderr();
        Run(options, frames, &failed, &quit);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(failed);
        EXPECT_EQ(quit, c.endsTheRun);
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
