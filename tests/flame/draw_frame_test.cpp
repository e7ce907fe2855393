// DrawFlameFrame against a surface double and the real GDI32 and KERNEL32,
// watched through their trace seam: the order of the calls, the counters
// and their schedules, and the failures.
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flame/flame.h"
#include "flame/flame_rows.h"
#include "flame/flame_state.h"
#include "support/ddraw_doubles.h"
#include "win32/api_trace.h"
#include "win32/surface_dc.h"

namespace {

using testing::_;
using testing::AnyNumber;
using testing::ElementsAre;
using testing::ElementsAreArray;

using MockSurface = doubles::MockSurface;

// What Lock saw and what it hands back.
struct LockCall {
    bool rectNull;
    DWORD flags;
    bool eventNull;
    std::vector<BYTE> desc;  // the description's bytes as passed in
};

class DrawFlameFrameTest : public testing::Test {
protected:
    static constexpr LONG kPitch = 640;
    static constexpr DWORD kHeight = 480;

    void SetUp() override {
        ResetFlameState();
        SetImage(kPitch, kHeight, 640, 50);
        win32::trace::SetLog(&traced_);

        // The word is drawn into a DC of its own, so the image the lock
        // hands out holds only what the flame update writes.
        scratch_.assign((size_t)kPitch * kHeight, 0);
        win32::SurfaceBits bits;
        bits.bits = scratch_.data();
        bits.width = kPitch;
        bits.height = kHeight;
        bits.pitch = kPitch;
        dc_ = win32::CreateSurfaceDC(bits);

        EXPECT_CALL(surface_, GetDC(_)).Times(AnyNumber()).WillRepeatedly([this](HDC* out) {
            Log("GetDC");
            if (getDcResult_ != DD_OK) return getDcResult_;
            *out = dc_;
            return DD_OK;
        });
        EXPECT_CALL(surface_, ReleaseDC(_)).Times(AnyNumber()).WillRepeatedly([this](HDC hdc) {
            Log(hdc == dc_ ? "ReleaseDC dc" : "ReleaseDC other dc");
            return DD_OK;
        });
        EXPECT_CALL(surface_, Lock(_, _, _, _))
            .Times(AnyNumber())
            .WillRepeatedly([this](LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event) {
                Log("Lock");
                const BYTE* raw = (const BYTE*)desc;
                locks_.push_back({rect == nullptr, flags, event == nullptr,
                                  std::vector<BYTE>(raw, raw + sizeof(DDSURFACEDESC))});
                // Anything seeded before the lock would be lost here.
                srand(999);
                if (lockResult_ != DD_OK) return lockResult_;
                desc->dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH;
                desc->dwWidth = width_;
                desc->dwHeight = height_;
                desc->lPitch = lockPitch_;
                desc->lpSurface = lockBits_;
                return DD_OK;
            });
        EXPECT_CALL(surface_, Unlock(_)).Times(AnyNumber()).WillRepeatedly([this](LPVOID bits) {
            Log(bits == lockBits_ ? "Unlock bits" : "Unlock other pointer");
            return DD_OK;
        });
    }

    void SetImage(LONG pitch, DWORD height, DWORD width, BYTE fill) {
        pitch_ = pitch;
        height_ = height;
        width_ = width;
        image_.assign((size_t)std::max<LONG>(pitch, 1) * std::max<DWORD>(height, 1), fill);
        lockBits_ = image_.data();
        lockPitch_ = pitch;
    }

    std::vector<BYTE> Row(DWORD r) const {
        return std::vector<BYTE>(image_.begin() + (size_t)r * pitch_,
                                 image_.begin() + (size_t)(r + 1) * pitch_);
    }

    void TearDown() override {
        win32::trace::SetLog(nullptr);
        win32::trace::SetFailAll(false);
        win32::DeleteSurfaceDC(dc_);
    }

    // Every call of the frame, GDI's and the surface's, in order.
    const std::vector<std::string>& Calls() {
        TakeTraced();
        return calls_;
    }
    void ClearCalls() {
        TakeTraced();
        calls_.clear();
        fonts_.clear();
        textColors_.clear();
    }
    void Log(const std::string& call) {
        TakeTraced();
        calls_.push_back(call);
    }

    // What CreateFontIndirectA was given, and SetTextColor.
    std::vector<LOGFONTA> fonts_;
    std::vector<COLORREF> textColors_;

private:
    // The traced GDI and KERNEL32 calls so far, as text: the stamp's DC is
    // "dc", the stock font it starts with "stock font", the first other
    // object "font".
    std::string Name(uintptr_t handle) {
        if (handle == 0) return "null";
        if (handle == win32::trace::Arg(dc_)) return "dc";
        if (handle == win32::trace::Arg(GetStockObject(SYSTEM_FONT))) return "stock font";
        if (font_ == 0) font_ = handle;
        return handle == font_ ? "font" : "other object";
    }
    void TakeTraced() {
        for (const win32::trace::Call& c : traced_) {
            std::string line = c.function;
            if (c.function == "CreateFontIndirectA") {
                LOGFONTA lf;
                memcpy(&lf, c.text.data(), sizeof(lf));
                fonts_.push_back(lf);
            } else if (c.function == "SelectObject" || c.function == "DeleteObject" ||
                       c.function == "SetBkMode" || c.function == "SetTextColor" ||
                       c.function == "TextOutA") {
                line += " " + Name(c.args[0]);
                if (c.function == "SelectObject") line += " " + Name(c.args[1]);
                if (c.function == "SetBkMode") line += " " + std::to_string(c.args[1]);
                if (c.function == "SetTextColor") {
                    char hex[16];
                    snprintf(hex, sizeof(hex), " %06X", (unsigned)c.args[1]);
                    line += hex;
                    textColors_.push_back((COLORREF)c.args[1]);
                }
                if (c.function == "TextOutA") {
                    line += " " + std::to_string((int)c.args[1]) + " " +
                            std::to_string((int)c.args[2]) + " " + c.text + " " +
                            std::to_string((int)c.args[3]);
                }
            } else if (c.function == "lstrlenA") {
                line += " " + c.text;
            }
            calls_.push_back(line);
        }
        traced_.clear();
    }

    std::vector<win32::trace::Call> traced_;
    std::vector<std::string> calls_;
    std::vector<BYTE> scratch_;
    HDC dc_ = nullptr;
    uintptr_t font_ = 0;

protected:
    testing::StrictMock<MockSurface> surface_;
    HRESULT getDcResult_ = DD_OK;
    HRESULT lockResult_ = DD_OK;
    std::vector<LockCall> locks_;
    std::vector<BYTE> image_;
    LONG pitch_ = 0;
    DWORD height_ = 0;
    DWORD width_ = 0;
    BYTE* lockBits_ = nullptr;
    LONG lockPitch_ = 0;
};

// The seed row a frame seeded with `seed` writes on `pitch`, and the
// generator's next number after it.
struct SeededRow {
    std::vector<BYTE> row;
    int next;
};

SeededRow SeedRowFor(unsigned seed, LONG pitch) {
    std::vector<BYTE> image((size_t)pitch * 2);
    srand(seed);
    WriteSeedRow(image.data(), pitch, 2, rand);
    SeededRow out;
    out.row.assign(image.begin(), image.begin() + pitch);
    out.next = rand();
    return out;
}

const std::vector<std::string> kStampCalls = {
    "GetDC",
    "CreateFontIndirectA",
    "SelectObject dc font",
    "SetBkMode dc 1",
    "SetTextColor dc 818181",
    "lstrlenA KORVAL",
    "TextOutA dc 100 100 KORVAL 6",
    "SelectObject dc stock font",
    "DeleteObject font",
    "ReleaseDC dc",
};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DrawFlameFrameTest, FirstFrameMakesItsCallsInOrder) {
    DrawFlameFrame(&surface_, 100, 100);

    EXPECT_THAT(Calls(), ElementsAreArray(Join(kStampCalls, {"Lock", "Unlock bits"})));

    // The font: all zero but for the fields the word needs.
    LOGFONTA want;
    memset(&want, 0, sizeof(want));
    want.lfHeight = 96;
    want.lfWeight = 400;
    want.lfOutPrecision = 1;
    strcpy(want.lfFaceName, "Times new roman");
    ASSERT_EQ(fonts_.size(), 1u);
    EXPECT_EQ(memcmp(&fonts_[0], &want, sizeof(want)), 0);

    // The lock: whole surface, flags 0, no event, a cleared 108-byte record.
    ASSERT_EQ(locks_.size(), 1u);
    EXPECT_TRUE(locks_[0].rectNull);
    EXPECT_EQ(locks_[0].flags, 0u);
    EXPECT_TRUE(locks_[0].eventNull);
    DWORD size;
    memcpy(&size, locks_[0].desc.data(), sizeof(size));
    EXPECT_EQ(size, 108u);
    EXPECT_TRUE(std::all_of(locks_[0].desc.begin() + 4, locks_[0].desc.end(),
                            [](BYTE b) { return b == 0; }));
}

TEST_F(DrawFlameFrameTest, FirstFrameCoolsEvenRowsSeedsWithZeroAndAdvancesCounters) {
    DrawFlameFrame(&surface_, 100, 100);
    int next = rand();

    FLAMESTATE s = GetFlameState();
    EXPECT_EQ(s.nRowStep, 2);
    EXPECT_EQ(s.nRowPhase, 1);
    EXPECT_EQ(s.nSeedHold, 1);
    EXPECT_EQ(s.nSeed, 0);
    EXPECT_EQ(s.nWordShade, 1);

    for (DWORD r = 0; r < 478; r++)
        ASSERT_EQ(Row(r), std::vector<BYTE>(kPitch, r % 2 == 0 ? 49 : 50)) << "row " << r;
    SeededRow seeded = SeedRowFor(0, kPitch);
    EXPECT_EQ(Row(478), seeded.row);
    EXPECT_EQ(Row(479), std::vector<BYTE>(kPitch, 50));
    EXPECT_EQ(next, seeded.next);  // the frame loop draws on from here
}

TEST_F(DrawFlameFrameTest, WordPositionIsPassedAsGiven) {
    const int positions[][2] = {{-300, -50}, {0, 0}, {700, 500}};
    for (const auto& p : positions) {
        ClearCalls();
        DrawFlameFrame(&surface_, p[0], p[1]);
        EXPECT_THAT(Calls(), testing::Contains("TextOutA dc " + std::to_string(p[0]) + " " +
                                               std::to_string(p[1]) + " KORVAL 6"));
    }
}

TEST_F(DrawFlameFrameTest, ShadesFollowTheirPeriod) {
    const struct {
        int frame;
        int shade;
    } cases[] = {{1, 129},   {2, 130},   {64, 192},  {65, 129}, {128, 192},
                 {129, 128}, {130, 129}, {258, 128}, {259, 129}};
    SetImage(8, 4, 8, 0);
    for (int frame = 1; frame <= 259; frame++) DrawFlameFrame(&surface_, 0, 0);

    const std::vector<COLORREF>& colors = textColors_;
    ASSERT_EQ(colors.size(), 259u);
    for (const auto& k : cases)
        EXPECT_EQ(colors[k.frame - 1], RGB(k.shade, k.shade, k.shade)) << "frame " << k.frame;
    // Never outside 128 to 192, always a grey.
    for (COLORREF c : colors) {
        EXPECT_GE(GetRValue(c), 128);
        EXPECT_LE(GetRValue(c), 192);
        EXPECT_EQ(c, RGB(GetRValue(c), GetRValue(c), GetRValue(c)));
    }
}

// Odd frames cool the even rows and even frames the odd ones; frame n seeds
// with n / 3, and frames sharing a seed write the same seed row.
TEST_F(DrawFlameFrameTest, PhaseAndSeedByFrame) {
    const struct {
        int frame;
        int cooledParity;
        int phase, hold, seed;
    } cases[] = {
        {1, 0, 1, 1, 0}, {2, 1, 0, 2, 0}, {3, 0, 1, 0, 1}, {4, 1, 0, 1, 1}, {5, 0, 1, 2, 1},
        {6, 1, 0, 0, 2}, {7, 0, 1, 1, 2}, {8, 1, 0, 2, 2}, {9, 0, 1, 0, 3}, {10, 1, 0, 1, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << k.frame);
        SetImage(kPitch, kHeight, 640, 50);
        DrawFlameFrame(&surface_, 100, 100);
        EXPECT_EQ(Row(0), std::vector<BYTE>(kPitch, k.cooledParity == 0 ? 49 : 50));
        EXPECT_EQ(Row(1), std::vector<BYTE>(kPitch, k.cooledParity == 1 ? 49 : 50));
        EXPECT_EQ(Row(477), std::vector<BYTE>(kPitch, k.cooledParity == 1 ? 49 : 50));
        EXPECT_EQ(Row(478), SeedRowFor(k.seed, kPitch).row);
        FLAMESTATE s = GetFlameState();
        EXPECT_EQ(s.nRowPhase, k.phase);
        EXPECT_EQ(s.nSeedHold, k.hold);
        EXPECT_EQ(s.nSeed, k.seed);
    }
}

TEST_F(DrawFlameFrameTest, FrameWhoseGetDCFailsSkipsTheStampOnly) {
    getDcResult_ = DDERR_SURFACEBUSY;
    DrawFlameFrame(&surface_, 100, 100);

    EXPECT_THAT(Calls(), ElementsAre("GetDC", "Lock", "Unlock bits"));
    FLAMESTATE s = GetFlameState();
    EXPECT_EQ(s.nWordShade, 0);
    EXPECT_EQ(s.nRowPhase, 1);
    EXPECT_EQ(s.nSeedHold, 1);
    EXPECT_EQ(Row(0), std::vector<BYTE>(kPitch, 49));
    EXPECT_EQ(Row(478), SeedRowFor(0, kPitch).row);

    // The next stamp has the first shade.
    getDcResult_ = DD_OK;
    DrawFlameFrame(&surface_, 100, 100);
    EXPECT_THAT(textColors_, ElementsAre(RGB(129, 129, 129)));
}

TEST_F(DrawFlameFrameTest, FrameWhoseLockFailsReturnsAfterTheStamp) {
    lockResult_ = DDERR_SURFACEBUSY;
    // Lock itself reseeds with 999 (see SetUp); the renderer must neither
    // reseed nor draw after it.
    srand(999);
    int wantNext = rand();

    DrawFlameFrame(&surface_, 100, 100);

    EXPECT_THAT(Calls(), ElementsAreArray(Join(kStampCalls, {"Lock"})));
    EXPECT_EQ(rand(), wantNext);
    FLAMESTATE s = GetFlameState();
    EXPECT_EQ(s.nWordShade, 1);
    EXPECT_EQ(s.nRowPhase, 0);
    EXPECT_EQ(s.nSeedHold, 0);
    EXPECT_EQ(s.nSeed, 0);
    EXPECT_EQ(image_, std::vector<BYTE>(image_.size(), 50));
}

// GDI's results are not looked at: once the DC is had, the stamp runs to
// ReleaseDC whatever comes back.
TEST_F(DrawFlameFrameTest, GdiFailuresDoNotCutTheStampShort) {
    win32::trace::SetFailAll(true);
    DrawFlameFrame(&surface_, 100, 100);
    EXPECT_THAT(Calls(), ElementsAre("GetDC", "CreateFontIndirectA", "SelectObject dc null",
                                     "SetBkMode dc 1", "SetTextColor dc 818181", "lstrlenA KORVAL",
                                     "TextOutA dc 100 100 KORVAL 6", "SelectObject dc null",
                                     "DeleteObject null", "ReleaseDC dc", "Lock", "Unlock bits"));
    EXPECT_EQ(GetFlameState().nWordShade, 1);
}

// A locked frame with nothing to cool or seed still counts, reseeds and
// unlocks: a pitch of 0 or less, and (the renderer's own choice) a surface
// of fewer than 2 rows, whose row bound would otherwise wrap.
TEST_F(DrawFlameFrameTest, LockedFrameWithNoRowsToWriteStillCountsAndReseeds) {
    const struct {
        LONG pitch;
        DWORD height;
    } cases[] = {{0, 480}, {-640, 480}, {16, 1}, {16, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << k.pitch << " height " << k.height);
        ResetFlameState();
        ClearCalls();
        SetImage(std::max<LONG>(k.pitch, 16), k.height, 16, 50);
        lockPitch_ = k.pitch;
        if (k.pitch < 0) lockBits_ = image_.data() + image_.size() - 16;

        DrawFlameFrame(&surface_, 100, 100);
        int next = rand();

        EXPECT_EQ(Calls().back(), "Unlock bits");
        EXPECT_EQ(image_, std::vector<BYTE>(image_.size(), 50));
        srand(0);
        EXPECT_EQ(next, rand());
        FLAMESTATE s = GetFlameState();
        EXPECT_EQ(s.nRowPhase, 1);
        EXPECT_EQ(s.nSeedHold, 1);
    }
}

// Two rows: nothing cooled, row 0 is the seed row, the bottom row untouched.
TEST_F(DrawFlameFrameTest, TwoRowSurfaceOnlySeeds) {
    SetImage(32, 2, 32, 50);
    DrawFlameFrame(&surface_, 100, 100);
    EXPECT_EQ(Row(0), SeedRowFor(0, 32).row);
    EXPECT_EQ(Row(1), std::vector<BYTE>(32, 50));
}

// The bytes between the width and the pitch are cooled and seeded like
// pixels.
TEST_F(DrawFlameFrameTest, PitchWiderThanWidthCoolsAndSeedsTheExtraBytes) {
    SetImage(24, 6, 20, 50);
    DrawFlameFrame(&surface_, 100, 100);
    for (DWORD r : {0u, 2u}) EXPECT_EQ(Row(r), std::vector<BYTE>(24, 49)) << r;
    EXPECT_EQ(Row(4), SeedRowFor(0, 24).row);
}

}  // namespace
