// The real binary, headless, recording PNG frames: the pictures obey the
// flame's rules frame by frame.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/png_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kSeedRow = kHeight - 2;
constexpr int kFrames = 40;

using Frame = test_support::PngImage;

// One frame of the recording: 640 x 480, indexed, 8 bits.
bool ReadIndexedPng(const fs::path& path, Frame* frame) {
    return test_support::ReadPng(path, frame) && frame->width == kWidth &&
           frame->height == kHeight && frame->colorType == PNG_COLOR_TYPE_PALETTE;
}

// The seed row as the flame draws it, written here from the rule itself so
// the program is checked against an independent reading of it.
std::vector<unsigned char> ExpectedSeedRow(unsigned seed) {
    std::srand(seed);
    std::vector<unsigned char> row;
    while (row.size() < kWidth) {
        int f = std::rand() % 32;
        for (int k = 0; k < f && row.size() < kWidth; ++k)
            row.push_back(static_cast<unsigned char>(std::min(512 * k / f, 255)));
        for (int k = 0; k < f && row.size() < kWidth; ++k)
            row.push_back(static_cast<unsigned char>(std::min(512 * (f - k) / f, 255)));
    }
    return row;
}

int Cool(int p, int bl, int b, int br) {
    int v = (p + bl + b + br) >> 2;
    return v ? v - 1 : 0;
}

// Byte at linear offset `i` of a frame, as the cooling pass addresses it.
unsigned char Linear(const Frame& f, long i) {
    return f.pixels[size_t(i)];
}

struct Box {
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
    void Add(int x, int y) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
    }
    bool Near(int x, int y, int margin) const {
        return !Empty() && x >= left - margin && x <= right + margin && y >= top - margin &&
               y <= bottom + margin;
    }
};

class HeadlessRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // CTest runs each test in its own process, often side by side.
        dir_ = fs::path(EMBREL_TEST_OUTPUT) / ("frame_rules-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string command = std::string(EMBREL_BINARY) + " --headless --frames " +
                              std::to_string(kFrames) + " --record '" +
                              (dir_ / "f-%03d.png").string() + "' 2>" +
                              (dir_ / "stderr.txt").string();
        status_ = std::system(command.c_str());
        for (int n = 1; n <= kFrames; ++n) {
            Frame f;
            char name[32];
            std::snprintf(name, sizeof name, "f-%03d.png", n);
            if (!ReadIndexedPng(dir_ / name, &f)) break;
            frames_.push_back(std::move(f));
        }
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static inline fs::path dir_;
    static inline int status_ = -1;
    static inline std::vector<Frame> frames_;
};

TEST_F(HeadlessRun, EndsCleanlyWithOneIndexedPngPerFrame) {
    ASSERT_TRUE(WIFEXITED(status_));
    EXPECT_EQ(WEXITSTATUS(status_), 0);
    EXPECT_EQ(frames_.size(), size_t(kFrames));
    EXPECT_FALSE(fs::exists(dir_ / "f-041.png"));
}

TEST_F(HeadlessRun, PaletteIsTheFlamePalette) {
    ASSERT_FALSE(frames_.empty());
    const Frame& f = frames_[0];
    ASSERT_EQ(f.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(f.palette[i].red, std::min(2 * i, 255)) << i;
        EXPECT_EQ(f.palette[i].green, i < 128 ? 0 : 2 * (i - 128)) << i;
        EXPECT_EQ(f.palette[i].blue, i < 224 ? 0 : 8 * (i - 224)) << i;
    }
}

TEST_F(HeadlessRun, SeedRowFollowsTheGeneratorFrameByFrame) {
    ASSERT_EQ(frames_.size(), size_t(kFrames));
    for (int n = 1; n <= kFrames; ++n) {
        std::vector<unsigned char> expected = ExpectedSeedRow(unsigned(n / 3));
        const Frame& f = frames_[n - 1];
        std::vector<unsigned char> actual(f.pixels.begin() + size_t(kSeedRow) * kWidth,
                                          f.pixels.begin() + size_t(kSeedRow + 1) * kWidth);
        EXPECT_EQ(actual, expected) << "frame " << n;
    }
}

TEST_F(HeadlessRun, FirstFrameHasTheWordFromItsStampingPoint) {
    ASSERT_FALSE(frames_.empty());
    // Frame 1 cools the even rows, so the odd rows hold the stamp as drawn,
    // on a surface that was all zero.
    const Frame& f = frames_[0];
    Box word;
    int value = -1;
    for (int y = 1; y < kSeedRow; y += 2)
        for (int x = 0; x < kWidth; ++x)
            if (int v = f.At(x, y)) {
                word.Add(x, y);
                if (value < 0) value = v;
                EXPECT_EQ(v, value) << "every glyph pixel carries the one matched index";
            }
    ASSERT_FALSE(word.Empty());
    EXPECT_GE(word.left, 100);
    EXPECT_LE(word.left, 120);
    EXPECT_GE(word.top, 100);
    EXPECT_LE(word.top, 130);
    EXPECT_LE(word.bottom, 100 + 96);
    EXPECT_GT(word.right - word.left, 250) << "six letters at 96 pixels are wide";
    EXPECT_GE(value, 128) << "a light grey matches a bright flame entry";
}

TEST_F(HeadlessRun, RowsCoolFromTheFrameBeforeAwayFromTheWord) {
    ASSERT_EQ(frames_.size(), size_t(kFrames));
    for (int n = 2; n <= kFrames; ++n) {
        const Frame& before = frames_[n - 2];
        const Frame& now = frames_[n - 1];
        int cooledParity = (n - 1) % 2;

        // Rows that are not cooled in this frame (the other parity, and the
        // bottom row) change only where this frame's word was stamped: those
        // pixels all carry the one glyph value.
        std::vector<int> stillRows;
        for (int y = 1 - cooledParity; y < kSeedRow; y += 2) stillRows.push_back(y);
        stillRows.push_back(kHeight - 1);
        Box word;
        int glyph = -1;
        for (int y : stillRows)
            for (int x = 0; x < kWidth; ++x)
                if (now.At(x, y) != before.At(x, y)) {
                    if (glyph < 0) glyph = now.At(x, y);
                    ASSERT_EQ(now.At(x, y), glyph) << "frame " << n << " at " << x << "," << y;
                    word.Add(x, y);
                }

        // Cooled rows follow the rule exactly wherever no glyph can have
        // been among the four inputs (linear addresses, so the row ends wrap).
        auto nearWord = [&](long i) { return word.Near(int(i % kWidth), int(i / kWidth), 2); };
        int checked = 0;
        for (int y = cooledParity; y < kSeedRow; y += 2)
            for (int x = 0; x < kWidth; ++x) {
                long i = long(y) * kWidth + x;
                long inputs[4] = {i, i + kWidth - 1, i + kWidth, i + kWidth + 1};
                if (std::any_of(std::begin(inputs), std::end(inputs), nearWord)) continue;
                int expected = Cool(Linear(before, inputs[0]), Linear(before, inputs[1]),
                                    Linear(before, inputs[2]), Linear(before, inputs[3]));
                ASSERT_EQ(now.At(x, y), expected) << "frame " << n << " at " << x << "," << y;
                ++checked;
            }
        EXPECT_GT(checked, kWidth * 100);
    }
}

}  // namespace
