// The cooling pass on byte images, for every code path this processor can run.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flame/flame_cool_paths.h"
#include "flame/flame_rows.h"

#if defined(__x86_64__)
// cool_simde.cpp: the AVX-512 VBMI kernel on portable intrinsics.
void CoolFlameRowsAvx512VbmiSimde(BYTE* pBase, LONG lPitch, DWORD dwHeight, int nPhase, int nStep);
#endif

// Found by argument-dependent lookup, so it lives beside COOLPATH.
static void PrintTo(const COOLPATH& path, std::ostream* os) {
    *os << path.pszName;
}

namespace {

// Every row of the table of paths, the choice among them, and the kernels
// a test build compiles for processors that cannot run them natively.
std::vector<COOLPATH> AllPaths() {
    std::vector<COOLPATH> paths(g_aCoolPaths, g_aCoolPaths + g_nCoolPaths);
    paths.push_back({"Chosen", "nothing", [] { return BOOL{TRUE}; }, CoolFlameRows});
#if defined(__x86_64__)
    paths.push_back(
        {"Avx512VbmiOnSimde", "nothing", [] { return BOOL{TRUE}; }, CoolFlameRowsAvx512VbmiSimde});
#endif
    return paths;
}

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#endif

// An image with guard bytes on both sides, so a pass that strays outside
// its rows shows up without a sanitizer too. Under AddressSanitizer the
// guards are poisoned as well, so a kernel that as much as reads outside
// the image (which could cross into an unmapped page) is caught.
class Image {
public:
    static constexpr size_t kGuard = 64;
    static constexpr BYTE kGuardByte = 0xA5;

    // The image's first byte lies `offset` bytes past a 64-byte boundary.
    Image(LONG pitch, DWORD height, BYTE fill = 0, size_t offset = 0)
        : pitch_(pitch),
          height_(height),
          size_((size_t)pitch * height),
          bytes_(kGuard + 64 + size_ + kGuard, kGuardByte) {
        uintptr_t first = (uintptr_t)bytes_.data() + kGuard;
        front_ = kGuard + ((offset - first) & 63);
        std::fill(base(), end(), fill);
        Poison(true);
    }
    ~Image() { Poison(false); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    BYTE* base() { return bytes_.data() + front_; }
    BYTE* begin() { return base(); }
    BYTE* end() { return base() + size_; }
    BYTE* row(DWORD r) { return base() + (size_t)r * pitch_; }
    BYTE& at(DWORD r, LONG c) { return row(r)[c]; }
    LONG pitch() const { return pitch_; }
    DWORD height() const { return height_; }
    std::vector<BYTE> pixels() { return std::vector<BYTE>(begin(), end()); }

    bool GuardsIntact() {
        Poison(false);
        auto intact = [](auto first, auto last) {
            return std::all_of(first, last, [](BYTE b) { return b == kGuardByte; });
        };
        bool bIntact =
            intact(bytes_.data(), base()) && intact(end(), bytes_.data() + bytes_.size());
        Poison(true);
        return bIntact;
    }

private:
    void Poison(bool on) {
        BYTE* first = bytes_.data();
        if (on) {
            ASAN_POISON_MEMORY_REGION(first, front_);
            ASAN_POISON_MEMORY_REGION(end(), bytes_.data() + bytes_.size() - end());
        } else {
            ASAN_UNPOISON_MEMORY_REGION(first, bytes_.size());
        }
    }

    LONG pitch_;
    DWORD height_;
    size_t size_;
    std::vector<BYTE> bytes_;
    size_t front_ = 0;
};

// The pass as computed from a copy of the image taken before it: what the
// in-place paths must reproduce.
std::vector<BYTE> CooledFromCopy(const std::vector<BYTE>& before, LONG pitch, DWORD height,
                                 int phase, int step) {
    std::vector<BYTE> after = before;
    for (long r = phase; r + 2 < (long)height; r += step) {
        for (long c = 0; c < pitch; c++) {
            long i = r * pitch + c;
            int sum = before[i] + before[i + pitch - 1] + before[i + pitch] + before[i + pitch + 1];
            after[i] = (BYTE)std::max((sum >> 2) - 1, 0);
        }
    }
    return after;
}

class CoolRowsTest : public testing::TestWithParam<COOLPATH> {
protected:
    void SetUp() override {
        if (!GetParam().pfnSupported())
            GTEST_SKIP() << GetParam().pszName << " needs " << GetParam().pszNeeds
                         << ", which this processor or its operating system lacks";
    }

    void Cool(Image& image, int phase, int step = 2) {
        GetParam().pfnCool(image.base(), image.pitch(), image.height(), phase, step);
        ASSERT_TRUE(image.GuardsIntact());
    }
};

TEST_P(CoolRowsTest, ZerosStayZero) {
    for (int phase : {0, 1}) {
        Image image(64, 9);
        Cool(image, phase);
        EXPECT_EQ(image.pixels(), std::vector<BYTE>(64 * 9, 0));
    }
}

// Every byte of a cooled row, the bytes past the width up to the pitch
// included, loses one step; rows of the other parity and the last two rows
// keep theirs.
TEST_P(CoolRowsTest, UniformHeatLosesOneStep) {
    const DWORD height = 10;
    for (LONG pitch : {1, 24, 64, 83}) {
        for (int heat : {1, 2, 100, 254, 255}) {
            for (int phase : {0, 1}) {
                SCOPED_TRACE(testing::Message()
                             << "pitch " << pitch << " heat " << heat << " phase " << phase);
                Image image(pitch, height, (BYTE)heat);
                Cool(image, phase);
                for (DWORD r = 0; r < height; r++) {
                    bool cooled = r < height - 2 && (int)(r % 2) == phase;
                    BYTE want = (BYTE)(cooled ? heat - 1 : heat);
                    EXPECT_EQ(std::count(image.row(r), image.row(r) + pitch, want), pitch)
                        << "row " << r;
                }
            }
        }
    }
}

struct SumCase {
    BYTE self, belowLeft, below, belowRight;
    BYTE want;
};

// Sums of 1 to 7 give 0, 8 to 11 give 1, 12 to 15 give 2; the position of
// the heat among the four bytes does not matter.
TEST_P(CoolRowsTest, FourByteSumQuarteredLessOne) {
    const SumCase cases[] = {
        {0, 0, 0, 0, 0},           {1, 0, 0, 0, 0},           {0, 0, 0, 4, 0},
        {0, 7, 0, 0, 0},           {2, 2, 2, 1, 0},           {2, 2, 2, 2, 1},
        {0, 0, 8, 0, 1},           {3, 3, 3, 2, 1},           {0, 11, 0, 0, 1},
        {3, 3, 3, 3, 2},           {12, 0, 0, 0, 2},          {4, 4, 4, 3, 2},
        {0, 0, 0, 15, 2},          {4, 4, 4, 4, 3},           {255, 0, 0, 0, 62},
        {255, 255, 255, 255, 254}, {255, 255, 255, 254, 253}, {128, 129, 127, 130, 127},
        {1, 1, 1, 255, 63},
    };
    for (LONG pitch : {5, 40, 70}) {
        for (const SumCase& k : cases) {
            SCOPED_TRACE(testing::Message()
                         << "pitch " << pitch << " bytes " << int(k.self) << "," << int(k.belowLeft)
                         << "," << int(k.below) << "," << int(k.belowRight));
            Image image(pitch, 3);
            const LONG c = pitch / 2;
            image.at(0, c) = k.self;
            image.at(1, c - 1) = k.belowLeft;
            image.at(1, c) = k.below;
            image.at(1, c + 1) = k.belowRight;
            Cool(image, 0);
            EXPECT_EQ(image.at(0, c), k.want);
        }
    }
}

TEST_P(CoolRowsTest, LonePixelHeatsTheThreeAboveIt) {
    for (LONG pitch : {16, 32, 50}) {
        Image image(pitch, 6);
        image.at(3, 10) = 255;
        Cool(image, 0);  // rows 0 and 2
        for (LONG c = 0; c < pitch; c++)
            EXPECT_EQ(image.at(2, c), c >= 9 && c <= 11 ? 62 : 0)
                << "pitch " << pitch << " col " << c;
        EXPECT_EQ(image.at(3, 10), 255);
    }
}

// Column 0 takes the last byte of its own row, as it was before the pass,
// as its below-left neighbour; the last column takes the first byte of the
// row two below as its below-right neighbour.
TEST_P(CoolRowsTest, RowEndsWrapLinearly) {
    for (LONG pitch : {1, 2, 8, 15, 16, 17, 31, 32, 33, 48, 64, 100}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        Image image(pitch, 4);
        image.at(0, pitch - 1) = 200;
        image.at(2, 0) = 160;
        Cool(image, 0);  // row 0 only
        if (pitch == 1) {
            // One byte is both ends: itself, itself again, below, row 2's first.
            EXPECT_EQ(image.at(0, 0), (200 + 200 + 0 + 160) / 4 - 1);
        } else {
            EXPECT_EQ(image.at(0, 0), 200 / 4 - 1);  // not the cooled 89
            EXPECT_EQ(image.at(0, pitch - 1), (200 + 160) / 4 - 1);
            for (LONG c = 1; c < pitch - 1; c++) EXPECT_EQ(image.at(0, c), 0) << "col " << c;
        }
        EXPECT_EQ(image.at(2, 0), 160);
    }
}

TEST_P(CoolRowsTest, LastTwoRowsNeverChange) {
    std::mt19937 gen(7);
    for (DWORD height : {3u, 4u, 7u, 8u}) {
        for (int phase : {0, 1}) {
            Image image(40, height);
            for (BYTE& b : image) b = (BYTE)gen();
            std::vector<BYTE> before = image.pixels();
            Cool(image, phase);
            EXPECT_TRUE(std::equal(image.row(height - 2), image.end(),
                                   before.begin() + (size_t)(height - 2) * 40))
                << "height " << height << " phase " << phase;
        }
    }
}

// Two rows: the seed row and the bottom row, nothing to cool. Fewer rows
// must not wrap the unsigned row bound and run off the image.
TEST_P(CoolRowsTest, SurfacesOfTwoRowsOrFewerAreLeftAlone) {
    for (DWORD height : {0u, 1u, 2u}) {
        Image image(32, height, 90);
        Cool(image, 0);
        Cool(image, 1);
        EXPECT_EQ(image.pixels(), std::vector<BYTE>((size_t)32 * height, 90)) << height;
    }
}

TEST_P(CoolRowsTest, NonPositivePitchCoolsNothing) {
    Image image(16, 4, 90);
    for (LONG pitch : {0, -16}) {
        BYTE* base = pitch < 0 ? image.row(3) : image.base();
        GetParam().pfnCool(base, pitch, 4, 0, 2);
        EXPECT_EQ(image.pixels(), std::vector<BYTE>(16 * 4, 90));
    }
}

// The in-place pass against the pass from a copy, frame after frame, on
// random images of many shapes, alignments and kinds of heat, with fresh
// seed rows as the renderer would write them.
TEST_P(CoolRowsTest, MatchesTheCopyBasedPassOverManyFrames) {
    std::vector<LONG> pitches;
    for (LONG p = 1; p <= 40; p++) pitches.push_back(p);
    for (LONG p : {47,  48,  49,  63,  64,  65,  95,  96,  97,  127,
                   128, 129, 191, 192, 193, 256, 640, 647, 700, 704})
        pitches.push_back(p);

    // Full range, low values (the rounding of small sums), high values
    // (saturation), and black-or-white.
    auto full = [](std::mt19937& g) { return (BYTE)g(); };
    auto low = [](std::mt19937& g) { return (BYTE)(g() % 8); };
    auto high = [](std::mt19937& g) { return (BYTE)(248 + g() % 8); };
    auto binary = [](std::mt19937& g) { return (BYTE)(g() % 2 ? 255 : 0); };
    BYTE (*kinds[])(std::mt19937&) = {full, low, high, binary};

    std::mt19937 gen(20240601);
    for (LONG pitch : pitches) {
        for (DWORD height : {3u, 6u, pitch >= 640 ? 480u : 9u}) {
            for (int step : {1, 2, 3}) {
                auto kind = kinds[gen() % 4];
                Image image(pitch, height, 0, gen() % 64);
                for (BYTE& b : image) b = kind(gen);
                std::vector<BYTE> want = image.pixels();
                for (int frame = 0; frame < 12; frame++) {
                    int phase = frame % step;
                    want = CooledFromCopy(want, pitch, height, phase, step);
                    Cool(image, phase, step);
                    ASSERT_EQ(image.pixels(), want) << "pitch " << pitch << " height " << height
                                                    << " step " << step << " frame " << frame;
                    auto draw = [&] { return (int)(gen() >> 1); };
                    WriteSeedRow(image.base(), pitch, height, draw);
                    std::copy(image.row(height - 2), image.row(height - 1),
                              want.begin() + (size_t)(height - 2) * pitch);
                }
            }
        }
    }
}

// Every position of the image's first byte within a 64-byte block, on
// pitches that are, and are not, a multiple of the widest vector.
TEST_P(CoolRowsTest, MatchesTheCopyBasedPassAtEveryBaseAlignment) {
    std::mt19937 gen(64);
    for (LONG pitch : {64, 65, 96, 128, 130, 640}) {
        for (size_t offset = 0; offset < 64; offset++) {
            for (int step : {1, 2}) {
                Image image(pitch, 7, 0, offset);
                for (BYTE& b : image) b = (BYTE)gen();
                std::vector<BYTE> want = CooledFromCopy(image.pixels(), pitch, 7, 1, step);
                Cool(image, 1, step);
                ASSERT_EQ(image.pixels(), want)
                    << "pitch " << pitch << " offset " << offset << " step " << step;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CoolRowsTest, testing::ValuesIn(AllPaths()),
                         [](const testing::TestParamInfo<COOLPATH>& info) {
                             return std::string(info.param.pszName);
                         });

// The plain loop closes the table and runs anywhere, and the pass runs the
// first row this processor supports.
TEST(CoolPathTable, ChoosesTheFirstSupportedRow) {
    ASSERT_GT(g_nCoolPaths, 0);
    const COOLPATH& last = g_aCoolPaths[g_nCoolPaths - 1];
    EXPECT_STREQ(last.pszName, "Plain");
    EXPECT_TRUE(last.pfnSupported());
    const COOLPATH* first = std::find_if(g_aCoolPaths, g_aCoolPaths + g_nCoolPaths,
                                         [](const COOLPATH& path) { return path.pfnSupported(); });
    EXPECT_EQ(GetCoolPath(), first);
}

}  // namespace
