// The seed row on byte images, with scripted draws and with the C library's.
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "flame/flame_rows.h"

namespace {

// Hands out the scripted numbers in order and counts what was taken.
class Script {
public:
    explicit Script(std::vector<int> draws) : draws_(std::move(draws)) {}
    int operator()() {
        if (taken_ == draws_.size()) {
            ADD_FAILURE() << "drew more than the " << draws_.size() << " scripted numbers";
            return 1;
        }
        return draws_[taken_++];
    }
    size_t taken() const { return taken_; }

private:
    std::vector<int> draws_;
    size_t taken_ = 0;
};

// The row straight from the rule, a division per byte.
template <typename DRAW>
std::vector<BYTE> SeedRowByRule(LONG pitch, DRAW&& draw) {
    std::vector<BYTE> row;
    auto put = [&](int v) {
        if ((LONG)row.size() < pitch) row.push_back((BYTE)std::min(v, 255));
    };
    while ((LONG)row.size() < pitch) {
        int f = draw() % 32;
        for (int k = 0; k < f; k++) put(512 * k / f);
        for (int k = 0; k < f; k++) put(512 * (f - k) / f);
    }
    return row;
}

std::vector<BYTE> Row(const std::vector<BYTE>& image, LONG pitch, DWORD r) {
    return std::vector<BYTE>(image.begin() + (size_t)r * pitch,
                             image.begin() + (size_t)(r + 1) * pitch);
}

struct ScriptCase {
    std::vector<int> draws;
    LONG pitch;
    std::vector<BYTE> want;
    size_t taken;
};

TEST(SeedRowTest, ScriptedDrawsWriteTheirTents) {
    const ScriptCase cases[] = {
        {{1}, 2, {0, 255}, 1},
        {{2}, 4, {0, 255, 255, 255}, 1},
        {{3}, 6, {0, 170, 255, 255, 255, 170}, 1},
        {{0, 1}, 2, {0, 255}, 2},  // 0 writes nothing and draws again
        {{3, 0, 1}, 8, {0, 170, 255, 255, 255, 170, 0, 255}, 3},
        {{3, 7}, 5, {0, 170, 255, 255, 255}, 1},  // cut at the pitch, nothing more drawn
        {{1, 1, 1}, 5, {0, 255, 0, 255, 0}, 3},
        {{35, 32, 33}, 8, {0, 170, 255, 255, 255, 170, 0, 255}, 3},  // taken modulo 32
        {{5}, 10, {0, 102, 204, 255, 255, 255, 255, 255, 204, 102}, 1},
        {{31}, 3, {0, 16, 33}, 1},
    };
    for (const ScriptCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << k.pitch << ", first draw " << k.draws[0]);
        std::vector<BYTE> image((size_t)k.pitch * 3, 77);
        Script script(k.draws);
        WriteSeedRow(image.data(), k.pitch, 3, script);
        EXPECT_EQ(Row(image, k.pitch, 1), k.want);
        EXPECT_EQ(script.taken(), k.taken);
        EXPECT_EQ(Row(image, k.pitch, 0), std::vector<BYTE>(k.pitch, 77));
        EXPECT_EQ(Row(image, k.pitch, 2), std::vector<BYTE>(k.pitch, 77));
    }
}

TEST(SeedRowTest, RampTableFollowsTheRule) {
    for (int f = 1; f < 32; f++) {
        std::vector<BYTE> want = SeedRowByRule(2 * f, [f] { return f; });
        const BYTE* ramp = FlameRamp(f);
        EXPECT_EQ(std::vector<BYTE>(ramp, ramp + 2 * f), want) << "f " << f;
    }
}

// Every pitch up to a few tents' worth, each draw from 0 to 31 and more:
// the row follows the rule, and nothing past its end is written.
TEST(SeedRowTest, FollowsTheRuleAtEveryPitch) {
    unsigned state = 12345;
    auto draw = [&state] {
        state = state * 1103515245u + 12345u;
        return (int)((state >> 16) & 0x7FFF);
    };
    for (LONG pitch = 1; pitch <= 300; pitch++) {
        unsigned start = state;
        std::vector<BYTE> want = SeedRowByRule(pitch, draw);
        state = start;
        std::vector<BYTE> image((size_t)pitch * 3, 77);
        WriteSeedRow(image.data(), pitch, 3, draw);
        EXPECT_EQ(Row(image, pitch, 1), want) << "pitch " << pitch;
        EXPECT_EQ(Row(image, pitch, 2), std::vector<BYTE>(pitch, 77)) << "pitch " << pitch;
    }
}

// Of two rows, row 0 is the seed row.
TEST(SeedRowTest, SeedRowIsTheSecondToLast) {
    for (DWORD height : {2u, 5u}) {
        std::vector<BYTE> image((size_t)4 * height, 77);
        Script script({2});
        WriteSeedRow(image.data(), 4, height, script);
        for (DWORD r = 0; r < height; r++) {
            std::vector<BYTE> want =
                r == height - 2 ? std::vector<BYTE>{0, 255, 255, 255} : std::vector<BYTE>(4, 77);
            EXPECT_EQ(Row(image, 4, r), want) << "height " << height << " row " << r;
        }
    }
}

TEST(SeedRowTest, NothingDrawnWithoutARowToWrite) {
    struct {
        LONG pitch;
        DWORD height;
    } cases[] = {{0, 4}, {-8, 4}, {8, 1}, {8, 0}};
    for (const auto& k : cases) {
        std::vector<BYTE> image(64, 77);
        Script script({});
        BYTE* base = k.pitch < 0 ? image.data() + 32 : image.data();
        WriteSeedRow(base, k.pitch, k.height, script);
        EXPECT_EQ(script.taken(), 0u) << k.pitch << " " << k.height;
        EXPECT_EQ(image, std::vector<BYTE>(64, 77));
    }
}

// With the C library's generator: the row follows the rule, and a seed and
// a pitch always give the same row and leave the generator where they found
// it the last time.
TEST(SeedRowTest, SameSeedAndPitchGiveTheSameRowAndGeneratorState) {
    for (LONG pitch : {5, 640, 641}) {
        for (unsigned seed : {0u, 1u, 159u}) {
            SCOPED_TRACE(testing::Message() << "pitch " << pitch << " seed " << seed);
            srand(seed);
            std::vector<BYTE> want = SeedRowByRule(pitch, rand);
            int nextWant = rand();

            for (int pass = 0; pass < 2; pass++) {
                std::vector<BYTE> image((size_t)pitch * 2, 77);
                srand(seed);
                WriteSeedRow(image.data(), pitch, 2, rand);
                EXPECT_EQ(Row(image, pitch, 0), want);
                EXPECT_EQ(rand(), nextWant);
            }
        }
    }
}

}  // namespace
