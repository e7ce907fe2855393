// The handle table: default DC state, selection and deletion, stock objects,
// brushes, and a font created and deleted every frame costing no new
// handles, no realisation and no allocation.
#include <climits>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "surface.h"
#include "win32/gdi_debug.h"

using namespace gdi_test;

namespace {

// Gives each test a fresh 64 x 32 surface and a DC on it. The DC draws into the surface's own
// bytes, so TearDown ends the DC while the surface member is still alive.
class GdiObjectsTest : public ::testing::Test {
protected:
    GdiObjectsTest() : surface(64, 32, FlamePalette().data()) {}
    void SetUp() override {
        dc = win32::CreateSurfaceDC(surface.Bits());
        // A fatal failure here skips the test body, but TearDown still runs and then passes a null
        // DC to DeleteSurfaceDC.
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override { win32::DeleteSurfaceDC(dc); }

    TestSurface surface;
    HDC dc = nullptr;
};

TEST_F(GdiObjectsTest, NewDcHasGdiDefaults) {
    const win32::DcText text = win32::DcTextOf(dc);
    EXPECT_EQ(text.bkMode, OPAQUE);
    EXPECT_EQ(text.bkColor, RGB(255, 255, 255));
    EXPECT_EQ(text.textColor, RGB(0, 0, 0));
    // The stock system font is what the first SelectObject of a font replaces.
    LOGFONTA lf = Font("Times new roman", 96);
    HFONT font = CreateFontIndirectA(&lf);
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(GdiObjectsTest, SettersReturnThePreviousValue) {
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetBkMode(dc, 7), 0);  // no such mode: refused, unchanged
    EXPECT_EQ(win32::DcTextOf(dc).bkMode, OPAQUE);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
}

TEST_F(GdiObjectsTest, SelectAndDeleteRoundTrip) {
    // The fixture's DC already holds a handle, so counts are compared with this starting value and
    // not with zero.
    const int live = win32::GdiHandleCount();
    LOGFONTA lf = Font("Times new roman", 96);
    HFONT font = CreateFontIndirectA(&lf);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(win32::GdiHandleCount(), live + 1);
    // A handle is a small number: a 32-bit LONG holds it.
    const auto value = reinterpret_cast<uintptr_t>(font);
    // The cast to LONG and back drops and then sign-extends the upper bits, so a handle that needs
    // more than 32 bits would come back changed.
    EXPECT_EQ(value, static_cast<uintptr_t>(static_cast<LONG>(value)));

    HGDIOBJ old = SelectObject(dc, font);
    EXPECT_FALSE(DeleteObject(font));  // still selected: refused, still usable
    EXPECT_EQ(win32::FontFamilyName(font), "Liberation Serif");
    // Putting the old font back returns the test's font, which proves that the refused delete left
    // it selected. Only now can it be deleted.
    EXPECT_EQ(SelectObject(dc, old), font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(win32::GdiHandleCount(), live);

    // The dead handle is refused everywhere, also once its slot is reused.
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(SelectObject(dc, font), nullptr);
    HFONT reused = CreateFontIndirectA(&lf);
    // A reused slot must still give a different handle value; otherwise the stale handle would
    // select the new font by mistake.
    EXPECT_NE(reused, font);
    EXPECT_EQ(SelectObject(dc, font), nullptr);
    EXPECT_TRUE(DeleteObject(reused));
}

TEST_F(GdiObjectsTest, InvalidHandlesAreRefused) {
    LOGFONTA lf = Font("Times new roman", 96);
    // A valid font, so that the null DC is the one thing wrong in the SelectObject(nullptr, font)
    // call below.
    HFONT font = CreateFontIndirectA(&lf);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(uintptr_t{0x7FFFFF00})), nullptr);
    EXPECT_EQ(SelectObject(nullptr, font), nullptr);
    EXPECT_EQ(SelectObject(dc, dc), nullptr);  // a DC is not selectable
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_FALSE(DeleteObject(dc));  // DCs end with DeleteSurfaceDC
    EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "KORVAL", 6));
    EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 6));
    // A length of zero succeeds and draws nothing, while a null string with a length of 6 fails.
    EXPECT_TRUE(TextOutA(dc, 0, 0, "KORVAL", 0));
    EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiSurfaceDcTest, BadSurfacesGetNoDc) {
    // Large enough for an 8 x 8 image at a pitch of 8, so each refusal below comes from the one
    // bad field: null bits, zero width, zero height, a pitch of 7 under a width of 8, or a
    // negative width.
    std::vector<BYTE> bytes(64 * 64);
    const struct {
        BYTE* bits;
        LONG width, height, pitch;
    } cases[] = {{nullptr, 8, 8, 8},
                 {bytes.data(), 0, 8, 8},
                 {bytes.data(), 8, 0, 8},
                 {bytes.data(), 8, 8, 7},
                 {bytes.data(), -8, 8, 8}};
    const int live = win32::GdiHandleCount();
    for (const auto& c : cases) {
        win32::SurfaceBits bits;
        bits.bits = c.bits;
        bits.width = c.width;
        bits.height = c.height;
        bits.pitch = c.pitch;
        EXPECT_EQ(win32::CreateSurfaceDC(bits), nullptr);
    }
    EXPECT_EQ(win32::GdiHandleCount(), live);
    win32::DeleteSurfaceDC(nullptr);  // harmless
}

// Ending a DC leaves its selected font alive, and then deletable.
TEST(GdiSurfaceDcTest, SelectedObjectsOutliveTheDc) {
    TestSurface surface(64, 32);
    const int live = win32::GdiHandleCount();
    HDC dc = win32::CreateSurfaceDC(surface.Bits());
    LOGFONTA lf = Font("Times new roman", 20);
    HFONT font = CreateFontIndirectA(&lf);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    SelectObject(dc, font);
    SelectObject(dc, brush);
    // Three more than before: the DC, the font and the brush. Ending the DC takes away only its
    // own handle.
    EXPECT_EQ(win32::GdiHandleCount(), live + 3);
    win32::DeleteSurfaceDC(dc);
    EXPECT_EQ(win32::GdiHandleCount(), live + 2);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);  // the DC is gone
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(win32::GdiHandleCount(), live);
}

TEST(GdiStockTest, StockObjectsAreNeverFreed) {
    const int live = win32::GdiHandleCount();
    for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                  SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        HGDIOBJ stock = GetStockObject(i);
        ASSERT_NE(stock, nullptr) << i;
        EXPECT_EQ(GetStockObject(i), stock);
        // Deleting a stock object reports success but does nothing: the same handle comes back
        // from GetStockObject, and the count at the end is unchanged.
        EXPECT_TRUE(DeleteObject(stock)) << i;
        EXPECT_EQ(GetStockObject(i), stock);
    }
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(999), nullptr);
    EXPECT_EQ(win32::GdiHandleCount(), live);

    // Still usable after the attempted deletes.
    TestSurface surface(32, 8, FlamePalette().data());
    HDC dc = win32::CreateSurfaceDC(surface.Bits());
    RECT all{0, 0, 32, 8};
    EXPECT_TRUE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    // Entry 0 of the flame palette is pure black, so the black brush writes index 0.
    EXPECT_EQ(surface.At(5, 5), 0);
    win32::DeleteSurfaceDC(dc);
}

TEST(GdiBrushTest, FillRectMatchesAndClips) {
    const PALETTEENTRY* flame = FlamePalette().data();
    TestSurface surface(40, 30, flame);
    HDC dc = win32::CreateSurfaceDC(surface.Bits());
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Right and bottom are exclusive, so on the 40 x 30 surface this clips to columns 0 to 4 and
    // rows 20 to 29.
    RECT overhang{-10, 20, 5, 1000};
    EXPECT_TRUE(FillRect(dc, &overhang, red));
    // Lies wholly left of the surface and must paint nothing. Its height, INT_MAX - INT_MIN, does
    // not fit in an int, so clipping cannot rely on a plain subtraction.
    RECT huge{INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX};
    EXPECT_TRUE(FillRect(dc, &huge, red));
    RECT hollow{0, 0, 40, 30};
    // The stock null brush is a valid brush that paints nothing and succeeds; a null handle is no
    // brush and fails.
    EXPECT_TRUE(FillRect(dc, &hollow, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    EXPECT_FALSE(FillRect(dc, &hollow, nullptr));
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            // Pure red is entry 128 of the flame palette exactly, as red reaches 255 there while
            // green and blue are still 0.
            const int expected = x < 5 && y >= 20 ? BruteNearest(flame, 255, 0, 0) : kUntouched;
            ASSERT_EQ(surface.At(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_TRUE(surface.GuardsIntact());
    EXPECT_TRUE(DeleteObject(red));
    win32::DeleteSurfaceDC(dc);
}

// The renderer's frame: the same font created, selected, drawn with,
// deselected and deleted every time. After the first, nothing new.
TEST(GdiCacheTest, SameFontEveryFrameCostsNothingNew) {
    TestSurface surface(640, 480, FlamePalette().data());
    const LOGFONTA lf = Font("Times new roman", 96);
    auto frame = [&](int i) {
        HDC dc = win32::CreateSurfaceDC(surface.Bits());
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        // Runs through the 65 greys from 128 to 192, and the position below from (-100, -50) to
        // (499, 449), so the later frames bring new colours and clipped text, not just repeats of
        // frame 0.
        SetTextColor(dc, RGB(128 + i % 65, 128 + i % 65, 128 + i % 65));
        TextOutA(dc, i % 600 - 100, i % 500 - 50, "KORVAL", 6);
        // The font has to be deselected first, since DeleteObject refuses a selected one and every
        // frame would then leak a handle.
        SelectObject(dc, old);
        DeleteObject(font);
        win32::DeleteSurfaceDC(dc);
    };
    const int handles = win32::GdiHandleCount();
    const int realisations = win32::FontRealisationCount();
    frame(0);
    // Taken after frame 0, which may fill caches; the 999 frames that follow must not call
    // operator new once, even for greys not seen before.
    const long allocations = AllocationCount();
    for (int i = 1; i < 1000; ++i) frame(i);
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_EQ(win32::GdiHandleCount(), handles);
    // An upper bound and not an exact count: a test run earlier in the same process may already
    // have realised this font, in which case frame 0 adds nothing.
    EXPECT_LE(win32::FontRealisationCount(), realisations + 1);
    EXPECT_TRUE(surface.GuardsIntact());
}

}  // namespace
