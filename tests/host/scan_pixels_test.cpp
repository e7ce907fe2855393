// The scan-out's pixel kernels on real buffers: every code path against the
// formula over sizes, scales, pitches and offsets with every pixel outside
// the picture watched, the nearest-neighbour resampling at both edges, the
// border, and the table a palette becomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/scan_pixels.h"

namespace host {

// Found by argument-dependent lookup, so it lives beside ScanPath.
static void PrintTo(const ScanPath& path, std::ostream* os) {
    *os << path.name;
}

}  // namespace host

namespace {

using host::IndexedPixels;
using host::PixelTable;
using host::Rect;
using host::ScanPath;
using host::SurfacePixels;

constexpr uint32_t kGuard = 0x5AA5C33Cu;

// Rows of palette indices, `offset` bytes into their buffer, with padding
// after each row that must never show. The buffer ends at the last row's
// last pixel, so a kernel that reads past the picture trips
// AddressSanitizer.
class Indexed {
public:
    Indexed(int width, int height, int padding = 0, int offset = 0, unsigned seed = 1)
        : width_(width), height_(height), pitch_(width + padding), offset_(offset) {
        const size_t size = height == 0 ? 0 : size_t(height - 1) * pitch_ + width;
        bytes_.resize(offset + size);
        std::mt19937 random(seed);
        for (uint8_t& b : bytes_) b = static_cast<uint8_t>(random());
    }
    IndexedPixels pixels() const { return {bytes_.data() + offset_, pitch_, width_, height_}; }
    uint8_t& at(int x, int y) { return bytes_[offset_ + size_t(y) * pitch_ + x]; }
    uint8_t at(int x, int y) const { return bytes_[offset_ + size_t(y) * pitch_ + x]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    ptrdiff_t pitch_;
    int offset_;
    std::vector<uint8_t> bytes_;
};

// A surface of 32-bit pixels with `padding` unused pixels after each row
// and guard pixels before and after it, all set to kGuard.
class Surface {
public:
    static constexpr int kGuardPixels = 64;

    Surface(int width, int height, int padding = 0)
        : width_(width),
          height_(height),
          stride_(width + padding),
          pixels_(size_t(stride_) * height + 2 * kGuardPixels, kGuard) {}

    SurfacePixels pixels() {
        return {reinterpret_cast<uint8_t*>(pixels_.data() + kGuardPixels), ptrdiff_t{4} * stride_,
                width_, height_};
    }
    // The rectangle's part of the surface, as a target of its own.
    SurfacePixels area(const Rect& r) {
        SurfacePixels all = pixels();
        return {all.bits + r.y * all.pitch + 4 * r.x, all.pitch, r.w, r.h};
    }
    const uint32_t* row(int y) const { return pixels_.data() + kGuardPixels + size_t(y) * stride_; }
    uint32_t at(int x, int y) const { return row(y)[x]; }

    // Every pixel of the buffer outside `r` (padding and guards too) still
    // holds kGuard.
    testing::AssertionResult UntouchedOutside(const Rect& r) const {
        auto written = [&](size_t first, size_t last) {
            for (size_t i = first; i < last; ++i) {
                if (pixels_[i] != kGuard) return i;
            }
            return last;
        };
        const size_t front = kGuardPixels, back = pixels_.size() - kGuardPixels;
        std::vector<std::pair<size_t, size_t>> outside = {{0, front}, {back, pixels_.size()}};
        for (int y = 0; y < height_; ++y) {
            const size_t row = front + size_t(y) * stride_;
            if (y < r.y || y >= r.y + r.h || r.w <= 0) {
                outside.push_back({row, row + stride_});
            } else {
                outside.push_back({row, row + r.x});
                outside.push_back({row + r.x + r.w, row + stride_});
            }
        }
        for (const auto& [first, last] : outside) {
            const size_t at = written(first, last);
            if (at == last) continue;
            const long long i = static_cast<long long>(at) - kGuardPixels;
            return testing::AssertionFailure() << "pixel " << i << " (x " << i % stride_ << ", y "
                                               << i / stride_ << ") was written";
        }
        return testing::AssertionSuccess();
    }
    testing::AssertionResult Untouched() const { return UntouchedOutside({0, 0, 0, 0}); }

private:
    int width_, height_, stride_;
    std::vector<uint32_t> pixels_;
};

PixelTable RandomTable(unsigned seed) {
    std::mt19937 random(seed);
    PixelTable table;
    for (uint32_t& pixel : table) {
        pixel = static_cast<uint32_t>(random());
        if (pixel == kGuard) pixel ^= 1;
    }
    return table;
}

// The source index under the centre of target index t.
int CentreOf(int t, int sourceSize, int targetSize) {
    return static_cast<int>((2 * int64_t{t} + 1) * sourceSize / (2 * int64_t{targetSize}));
}

// Whether `r` shows table[source(column(x), row(y))] at every (x, y) of
// it, else the first pixel that differs. Rows are compared whole, each
// against the row its source row makes.
template <typename Column, typename Row>
testing::AssertionResult Shows(const Surface& surface, const Rect& r, const Indexed& source,
                               const PixelTable& table, Column column, Row row) {
    std::vector<int> columns(r.w);
    for (int x = 0; x < r.w; ++x) columns[x] = column(x);
    std::vector<uint32_t> want(r.w);
    int wantRow = -1;
    for (int y = 0; y < r.h; ++y) {
        if (row(y) != wantRow) {
            wantRow = row(y);
            for (int x = 0; x < r.w; ++x) want[x] = table[source.at(columns[x], wantRow)];
        }
        const uint32_t* shown = surface.row(r.y + y) + r.x;
        if (std::equal(want.begin(), want.end(), shown)) continue;
        const int x =
            static_cast<int>(std::mismatch(want.begin(), want.end(), shown).first - want.begin());
        return testing::AssertionFailure()
               << "at x " << x << ", y " << y << " of the picture: " << std::hex << shown[x]
               << ", not " << want[x];
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult ShowsBlocks(const Surface& surface, const Rect& r, const Indexed& source,
                                     const PixelTable& table, int scale) {
    return Shows(
        surface, r, source, table, [scale](int x) { return x / scale; },
        [scale](int y) { return y / scale; });
}

testing::AssertionResult ShowsResampled(const Surface& surface, const Rect& r,
                                        const Indexed& source, const PixelTable& table) {
    return Shows(
        surface, r, source, table, [&](int x) { return CentreOf(x, source.width(), r.w); },
        [&](int y) { return CentreOf(y, source.height(), r.h); });
}

// Every row of the table of paths, and the path the plain call takes.
std::vector<ScanPath> AllPaths() {
    std::vector<ScanPath> paths(host::kScanPaths, host::kScanPaths + host::kScanPathCount);
    ScanPath chosen = host::ChosenScanPath();
    chosen.name = "Chosen";
    paths.push_back(chosen);
    return paths;
}

class ScanPathTest : public testing::TestWithParam<ScanPath> {
protected:
    void SetUp() override {
        if (!GetParam().supported()) {
            GTEST_SKIP() << GetParam().name << " needs " << GetParam().needs
                         << ", which this processor lacks";
        }
    }
};

struct BlockCase {
    int width, height;
    int sourcePadding, sourceOffset;
    int surfacePadding, x, y;  // where the picture goes, and the surface's unused pixels a row
};

// Every width to 40 (each tail of an eight-pixel step), a frame-sized one,
// pitches with and without padding, pictures at odd offsets.
std::vector<BlockCase> BlockCases() {
    std::vector<BlockCase> cases = {{1, 1, 0, 0, 0, 0, 0},       {1, 1, 3, 1, 1, 1, 1},
                                    {63, 5, 7, 3, 5, 3, 2},      {64, 3, 0, 0, 0, 0, 0},
                                    {65, 4, 1, 5, 3, 7, 1},      {640, 480, 0, 0, 0, 0, 0},
                                    {640, 480, 64, 3, 37, 11, 5}};
    for (int w = 2; w <= 40; ++w) cases.push_back({w, 3, w % 3, w % 8, w % 5, w % 4, 1 + w % 2});
    return cases;
}

TEST_P(ScanPathTest, BlocksMatchTheFormulaAndNothingOutsideIsWritten) {
    const PixelTable table = RandomTable(7);
    for (const BlockCase& c : BlockCases()) {
        const Indexed source(c.width, c.height, c.sourcePadding, c.sourceOffset, c.width);
        for (int scale = 1; scale <= 6; ++scale) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at scale " << scale
                                            << ", at (" << c.x << ", " << c.y << ")");
            const Rect r = {c.x, c.y, c.width * scale, c.height * scale};
            Surface surface(r.x + r.w + 3, r.y + r.h + 2, c.surfacePadding);
            ASSERT_TRUE(
                host::ScalePixels(GetParam(), source.pixels(), table, scale, surface.area(r)));
            EXPECT_TRUE(ShowsBlocks(surface, r, source, table, scale));
            EXPECT_TRUE(surface.UntouchedOutside(r));
        }
    }
}

TEST_P(ScanPathTest, FillsATargetOfExactlyThePictureSize) {
    // The target ends where the picture does: the last pixel's run and the
    // last row must stop at its edge (the guards right after it). Scales of
    // eight and more take runs of whole registers.
    const PixelTable table = RandomTable(3);
    for (int scale = 1; scale <= 17; ++scale) {
        for (int width : {1, 5, 8, 13}) {
            SCOPED_TRACE(testing::Message() << width << " wide at scale " << scale);
            const Indexed source(width, 2);
            Surface surface(width * scale, 2 * scale);
            ASSERT_TRUE(
                host::ScalePixels(GetParam(), source.pixels(), table, scale, surface.pixels()));
            EXPECT_TRUE(
                ShowsBlocks(surface, {0, 0, width * scale, 2 * scale}, source, table, scale));
            EXPECT_TRUE(surface.UntouchedOutside({0, 0, width * scale, 2 * scale}));
        }
    }
}

TEST_P(ScanPathTest, RefusesWhatDoesNotFitAndWritesNothing) {
    const PixelTable table = RandomTable(5);
    const Indexed source(20, 10);
    struct Refused {
        const char* what;
        int scale, width, height;
    };
    for (const Refused& c :
         {Refused{"scale 0", 0, 40, 20}, Refused{"scale -1", -1, 40, 20},
          Refused{"a pixel too narrow", 2, 39, 20}, Refused{"a row too short", 2, 40, 19}}) {
        SCOPED_TRACE(c.what);
        Surface surface(c.width, c.height);
        EXPECT_FALSE(
            host::ScalePixels(GetParam(), source.pixels(), table, c.scale, surface.pixels()));
        EXPECT_TRUE(surface.Untouched());
    }
    // An empty source is a picture of nothing.
    Surface surface(8, 8);
    EXPECT_TRUE(host::ScalePixels(GetParam(), Indexed(0, 0).pixels(), table, 2, surface.pixels()));
    EXPECT_TRUE(host::ScalePixels(GetParam(), Indexed(5, 0).pixels(), table, 1, surface.pixels()));
    EXPECT_TRUE(surface.Untouched());
}

TEST_P(ScanPathTest, ANewTableTakesEffectAtTheNextFrame) {
    // The palette changing between two frames: the kernels keep nothing of
    // the table they were given before.
    Indexed source(37, 9);
    host::Colour palette[256] = {};
    for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        Surface surface(37 * scale, 9 * scale);
        const Rect all = {0, 0, 37 * scale, 9 * scale};
        const PixelTable before = host::MakePixelTable(palette, 16, 8, 0, 0xFF000000u);
        ASSERT_TRUE(
            host::ScalePixels(GetParam(), source.pixels(), before, scale, surface.pixels()));
        EXPECT_TRUE(ShowsBlocks(surface, all, source, before, scale));

        host::Colour changed[256];
        std::copy(palette, palette + 256, changed);
        changed[source.at(0, 0)] = {1, 2, 3, 0};
        changed[source.at(36, 8)] = {250, 251, 252, 0};
        const PixelTable after = host::MakePixelTable(changed, 16, 8, 0, 0xFF000000u);
        ASSERT_TRUE(host::ScalePixels(GetParam(), source.pixels(), after, scale, surface.pixels()));
        EXPECT_TRUE(ShowsBlocks(surface, all, source, after, scale));
        EXPECT_EQ(surface.at(0, 0), 0xFF010203u);
        EXPECT_EQ(surface.at(37 * scale - 1, 9 * scale - 1), 0xFFFAFBFCu);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ScanPathTest, testing::ValuesIn(AllPaths()),
                         [](const testing::TestParamInfo<ScanPath>& info) {
                             return std::string(info.param.name);
                         });

TEST(ResamplePixelsTest, MatchesTheFormulaDownAndUp) {
    struct Size {
        int width, height;
    };
    struct Case {
        Size source, target;
    };
    const Case cases[] = {
        {{640, 480}, {320, 240}},   // a preview at half size
        {{640, 480}, {213, 160}},   // a third, not exactly
        {{640, 480}, {1, 1}},       // the centre pixel alone
        {{7, 5}, {3, 2}},           // fewer both ways
        {{640, 480}, {1000, 700}},  // larger, no whole multiple
        {{1, 1}, {5, 3}},           // one pixel everywhere
        {{3, 2}, {7, 5}},           // few pixels, larger
        {{7, 3}, {2, 9}},           // narrower and taller
        {{13, 7}, {13, 7}},         // the same size
    };
    const PixelTable table = RandomTable(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.width << " x " << c.source.height << " to "
                                        << c.target.width << " x " << c.target.height);
        const Indexed source(c.source.width, c.source.height, 3, 1);
        const Rect r = {2, 3, c.target.width, c.target.height};
        Surface surface(r.w + 5, r.h + 4, 2);
        ASSERT_TRUE(host::ResamplePixels(source.pixels(), table, surface.area(r)));
        EXPECT_TRUE(ShowsResampled(surface, r, source, table));
        EXPECT_TRUE(surface.UntouchedOutside(r));
    }
}

TEST(ResamplePixelsTest, EdgesShowTheSourcesEdgesAndNothingBeyond) {
    // One row whose pixel x holds index x, through a table of the indices
    // themselves: the target row reads off the source column each pixel
    // took, for every pair of sizes to 64 and 130.
    PixelTable identity;
    for (int i = 0; i < 256; ++i) identity[i] = uint32_t(i);
    for (int sourceWidth = 1; sourceWidth <= 64; ++sourceWidth) {
        Indexed source(sourceWidth, 1);
        for (int x = 0; x < sourceWidth; ++x) source.at(x, 0) = uint8_t(x);
        for (int targetWidth = 1; targetWidth <= 130; ++targetWidth) {
            SCOPED_TRACE(testing::Message() << sourceWidth << " to " << targetWidth);
            Surface surface(targetWidth, 1);
            ASSERT_TRUE(host::ResamplePixels(source.pixels(), identity, surface.pixels()));
            for (int x = 0; x < targetWidth; ++x)
                ASSERT_EQ(surface.at(x, 0), uint32_t(CentreOf(x, sourceWidth, targetWidth)));
            ASSERT_LT(surface.at(targetWidth - 1, 0), uint32_t(sourceWidth));
            if (targetWidth >= sourceWidth) {
                // Enlarged, both edge pixels of the source show.
                ASSERT_EQ(surface.at(0, 0), 0u);
                ASSERT_EQ(surface.at(targetWidth - 1, 0), uint32_t(sourceWidth - 1));
            }
        }
    }
}

TEST(ResamplePixelsTest, AWholeMultipleGivesTheBlocks) {
    const PixelTable table = RandomTable(13);
    const Indexed source(17, 5, 2);
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        Surface surface(17 * scale, 5 * scale);
        ASSERT_TRUE(host::ResamplePixels(source.pixels(), table, surface.pixels()));
        EXPECT_TRUE(ShowsBlocks(surface, {0, 0, 17 * scale, 5 * scale}, source, table, scale));
    }
}

TEST(ResamplePixelsTest, NothingToShowFromAnEmptySource) {
    const PixelTable table = RandomTable(1);
    Surface surface(4, 4);
    EXPECT_FALSE(host::ResamplePixels(Indexed(0, 3).pixels(), table, surface.pixels()));
    EXPECT_FALSE(host::ResamplePixels(Indexed(3, 0).pixels(), table, surface.pixels()));
    EXPECT_TRUE(surface.Untouched());
    // An empty target has nothing to be drawn.
    EXPECT_TRUE(host::ResamplePixels(Indexed(3, 3).pixels(), table, surface.area({0, 0, 0, 4})));
    EXPECT_TRUE(surface.Untouched());
}

TEST(DrawPictureTest, BlocksForAWholeMultipleElseResampled) {
    const PixelTable table = RandomTable(17);
    const Indexed source(64, 48, 0, 0, 9);
    struct Case {
        Rect picture;
        int scale;  // 0: resampled
    };
    for (const Case& c :
         {Case{{0, 0, 64, 48}, 1}, Case{{10, 6, 128, 96}, 2}, Case{{1, 0, 192, 144}, 3},
          Case{{5, 5, 40, 30}, 0}, Case{{0, 3, 128, 48}, 0}, Case{{7, 2, 100, 75}, 0}}) {
        const Rect& r = c.picture;
        SCOPED_TRACE(testing::Message() << r.w << " x " << r.h << " at " << r.x << ", " << r.y);
        Surface surface(200, 150, 3);
        ASSERT_TRUE(host::DrawPicture(source.pixels(), table, surface.pixels(), r));
        if (c.scale > 0) {
            EXPECT_TRUE(ShowsBlocks(surface, r, source, table, c.scale));
        } else {
            EXPECT_TRUE(ShowsResampled(surface, r, source, table));
        }
        EXPECT_TRUE(surface.UntouchedOutside(r));
    }
}

TEST(DrawPictureTest, APictureBeyondTheSurfaceDrawsNothing) {
    const PixelTable table = RandomTable(19);
    const Indexed source(10, 10);
    for (const Rect& r : {Rect{-1, 0, 20, 20}, Rect{0, -1, 20, 20}, Rect{11, 0, 20, 20},
                          Rect{0, 1, 30, 30}, Rect{0, 0, -10, 10}}) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y << ", " << r.w << " x " << r.h);
        Surface surface(30, 30);
        EXPECT_FALSE(host::DrawPicture(source.pixels(), table, surface.pixels(), r));
        EXPECT_TRUE(surface.Untouched());
    }
}

TEST(FillBorderTest, EveryPixelOutsideThePictureAndNoneInside) {
    constexpr uint32_t kBlack = 0xFF000000u;
    const int width = 50, height = 40;
    for (const Rect& r :
         {Rect{5, 4, 40, 30}, Rect{0, 0, 20, 10}, Rect{30, 25, 20, 15}, Rect{0, 0, 50, 40},
          Rect{10, 10, 0, 5}, Rect{-5, -3, 20, 20}, Rect{45, 35, 20, 20}, Rect{60, 0, 10, 10}}) {
        SCOPED_TRACE(testing::Message() << r.x << ", " << r.y << ", " << r.w << " x " << r.h);
        Surface surface(width, height, 3);
        host::FillBorder(surface.pixels(), r, kBlack);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                ASSERT_EQ(surface.at(x, y), inside ? kGuard : kBlack) << x << ", " << y;
            }
        }
        EXPECT_TRUE(surface.UntouchedOutside({0, 0, width, height}));
    }
}

TEST(MakePixelTableTest, EachLayoutsByteOrder) {
    host::Colour palette[256] = {};
    palette[0] = {0x12, 0x34, 0x56, 0x99};  // the flags byte never shows
    palette[255] = {0xFE, 0x80, 0x01, 0};
    struct Case {
        const char* layout;
        int red, green, blue;
        uint32_t fixed, first, last;
    };
    for (const Case& c : {Case{"ARGB8888", 16, 8, 0, 0xFF000000u, 0xFF123456u, 0xFFFE8001u},
                          Case{"XRGB8888", 16, 8, 0, 0, 0x00123456u, 0x00FE8001u},
                          Case{"ABGR8888", 0, 8, 16, 0xFF000000u, 0xFF563412u, 0xFF0180FEu},
                          Case{"RGBA8888", 24, 16, 8, 0xFFu, 0x123456FFu, 0xFE8001FFu}}) {
        SCOPED_TRACE(c.layout);
        const PixelTable table = host::MakePixelTable(palette, c.red, c.green, c.blue, c.fixed);
        EXPECT_EQ(table[0], c.first);
        EXPECT_EQ(table[255], c.last);
        EXPECT_EQ(table[1], c.fixed);
    }
}

}  // namespace
