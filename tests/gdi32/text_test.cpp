// TextOutA on byte surfaces: which faces are realised, where the word lands,
// which index every glyph pixel gets, and clipping at every edge.
#include <climits>
#include <cmath>
#include <set>
#include <string>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include "surface.h"
#include "win32/gdi_debug.h"

using namespace gdi_test;

namespace {

// The box around the written pixels. With nothing written, left stays above right and top above
// bottom, so callers check count before they use the edges.
struct Extent {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    int count = 0;
};

Extent Written(const TestSurface& s) {
    Extent e;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            // A pixel counts as written only if it differs from kUntouched, so a colour that maps
            // to index 0x11 would be invisible here.
            if (s.At(x, y) == kUntouched) continue;
            e.left = std::min(e.left, x), e.right = std::max(e.right, x);
            e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            ++e.count;
        }
    }
    return e;
}

// The values the text wrote, each once.
std::set<int> WrittenValues(const TestSurface& s) {
    std::set<int> values;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (s.At(x, y) != kUntouched) values.insert(s.At(x, y));
        }
    }
    return values;
}

std::string FamilyFor(const LOGFONTA& lf) {
    HFONT font = CreateFontIndirectA(&lf);
    // The name is held in a string of its own, so it outlives the font deleted on the next line.
    std::string family = win32::FontFamilyName(font);
    DeleteObject(font);
    return family;
}

// What fontconfig itself picks for a name, read independently of GDI32.
std::string FontconfigMatch(const char* name, std::string* file = nullptr) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    // fontconfig expects both substitutions before a match: the first applies the configured
    // aliases, the second fills in properties the name left open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* value = nullptr;
    std::string family;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) {
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed below.
        family = reinterpret_cast<const char*>(value);
    }
    if (file != nullptr && match != nullptr &&
        FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        *file = reinterpret_cast<const char*>(value);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

// Font design units, not pixels; callers scale them by the em or by ascent + descent.
struct WinMetrics {
    int ascent, descent, units_per_em;
};

// Reads the metrics straight from the font file with FreeType, apart from the code under test. Any
// failure returns zeros, which callers have to rule out before dividing.
WinMetrics LiberationSerifMetrics() {
    std::string file;
    EXPECT_EQ(FontconfigMatch("Liberation Serif", &file), "Liberation Serif");
    FT_Library library;
    FT_Face face;
    WinMetrics m{0, 0, 0};
    if (FT_Init_FreeType(&library) != 0) return m;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // The table belongs to the face, so its values are copied out before FT_Done_Face.
        if (os2 != nullptr) m = {os2->usWinAscent, os2->usWinDescent, face->units_per_EM};
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return m;
}

TEST(GdiFontTest, FaceNamesMatchWithoutRegardToCase) {
    for (const char* name : {"Times new roman", "TIMES NEW ROMAN", "times New Roman"}) {
        EXPECT_EQ(FamilyFor(Font(name, 96)), "Liberation Serif") << name;
    }
    EXPECT_EQ(FamilyFor(Font("liberation SERIF", 96)), "Liberation Serif");
    // Weight does not change the family name, so bold reports the same family as regular.
    EXPECT_EQ(FamilyFor(Font("Times new roman", 96, FW_BOLD)), "Liberation Serif");
}

TEST(GdiFontTest, MissingFaceFallsBackToSerif) {
    // The expected name comes from fontconfig and is not fixed, so the test holds whichever serif
    // face is installed.
    const std::string serif = FontconfigMatch("serif");
    ASSERT_FALSE(serif.empty());
    // Left to itself fontconfig would answer an unknown name with its
    // default sans face; a GDI font mapper keeps to a serif one.
    EXPECT_EQ(FamilyFor(Font("No Such Face 4711", 96)), serif);
    EXPECT_EQ(FamilyFor(Font("", 96)), serif);
}

TEST(GdiFontTest, BoldIsHeavierThanRegular) {
    TestSurface regular(700, 140, FlamePalette().data()), bold(700, 140, FlamePalette().data());
    Stamp(regular, 10, 10, RGB(160, 160, 160));
    Stamp(bold, 10, 10, RGB(160, 160, 160), TRANSPARENT, Font("Times new roman", 96, FW_BOLD));
    // Bold has to cover over a tenth more pixels than regular, so that a bold request answered
    // with the regular face fails.
    EXPECT_GT(Written(bold).count, Written(regular).count * 11 / 10);
}

// Positive heights are the cell (Windows ascent + descent), negative ones
// the em; 0 is a default cell. The extent's height is the cell height.
TEST(GdiFontTest, CellHeightFollowsWindowsMetrics) {
    const WinMetrics m = LiberationSerifMetrics();
    ASSERT_GT(m.units_per_em, 0);
    // For a negative height the em is 96 pixels, and ascent and descent are rounded separately
    // before they are added. With an em of 1000 units, an ascent of 900 and a descent of 210, that
    // gives 86.4 -> 86 plus 20.16 -> 20, a cell of 106.
    const int em_cell = static_cast<int>(std::lround(96.0 * m.ascent / m.units_per_em) +
                                         std::lround(96.0 * m.descent / m.units_per_em));
    const struct {
        LONG height;
        int cell;
    } cases[] = {{96, 96}, {13, 13}, {-96, em_cell}, {0, 16}};
    TestSurface surface(64, 64);
    HDC dc = win32::CreateSurfaceDC(surface.Bits());
    for (const auto& c : cases) {
        LOGFONTA lf = Font("Times new roman", c.height);
        HFONT font = CreateFontIndirectA(&lf);
        // The extent is measured with the selected font, so selection comes before the measuring
        // call and is undone before the font is deleted.
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32A(dc, "KORVAL", 6, &size));
        EXPECT_EQ(size.cy, c.cell) << c.height;
        EXPECT_GT(size.cx, 0);
        SelectObject(dc, old);
        DeleteObject(font);
    }
    win32::DeleteSurfaceDC(dc);
}

// The point is the top-left corner of the first cell, and the baseline lies
// the scaled Windows ascent below it: K's foot sits on the baseline.
TEST(GdiTextTest, WordHangsFromTheTopLeftOfItsCell) {
    const WinMetrics m = LiberationSerifMetrics();
    ASSERT_GT(m.ascent + m.descent, 0);
    // A positive height spans ascent plus descent, so the scale here is 96 / (ascent + descent)
    // and not 96 / em as for negative heights. An ascent of 900 and a descent of 300 would put the
    // baseline 72 pixels down.
    const int ascent = static_cast<int>(std::lround(96.0 * m.ascent / (m.ascent + m.descent)));
    const int x = 40, y = 30;
    TestSurface surface(700, 200, FlamePalette().data());
    Stamp(surface, x, y, RGB(160, 160, 160));
    const Extent e = Written(surface);
    // Capitals do not fill the ascent, so the first written row lies below the top of the cell,
    // though still in the upper half of the ascent.
    EXPECT_GT(e.top, y);
    EXPECT_LT(e.top, y + ascent / 2);
    EXPECT_GE(e.left, x);
    EXPECT_LT(e.left, x + 8);
    // KORVAL has no descenders: the round O may dip a pixel below.
    EXPECT_GE(e.bottom, y + ascent - 1);
    // Extent edges are inclusive: the last row above the baseline is y + ascent - 1, and one row
    // more is allowed for the O.
    EXPECT_LE(e.bottom, y + ascent);
    int k_bottom = -1;
    // Only the first 20 columns are searched, which keeps to the left part of the K, so the dip of
    // the O cannot disturb the result. Rows run downwards, so the last hit is the lowest.
    for (int row = y; row < y + 96; ++row) {
        for (int col = x; col < x + 20; ++col) {
            if (surface.At(col, row) != kUntouched) k_bottom = row;
        }
    }
    EXPECT_EQ(k_bottom, y + ascent - 1);
}

// Every glyph pixel takes exactly the nearest palette index of the grey;
// nothing else changes in transparent mode.
TEST(GdiTextTest, GreysTakeTheNearestFlameEntry) {
    const PALETTEENTRY* flame = FlamePalette().data();
    int glyph_pixels = -1;
    for (int shade = 128; shade <= 192; ++shade) {
        TestSurface surface(640, 160, flame);
        Stamp(surface, 20, 20, RGB(shade, shade, shade));
        const int expected = BruteNearest(flame, shade, shade, shade);
        // If the expected index were the untouched value, written pixels would be skipped below
        // and the check would prove nothing.
        ASSERT_NE(expected, kUntouched);
        int count = 0;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                const BYTE v = surface.At(x, y);
                if (v == kUntouched) continue;
                ASSERT_EQ(v, expected) << "shade " << shade << " at " << x << "," << y;
                ++count;
            }
        }
        // A floor on the pixel count, so that a stamp that draws little or nothing cannot pass
        // just because no wrong index was found.
        EXPECT_GT(count, 2000);
        // The glyph shapes must not depend on the colour, so each shade after the first has to
        // write as many pixels as the one before; -1 marks that there is no earlier shade.
        if (glyph_pixels >= 0) {
            EXPECT_EQ(count, glyph_pixels) << "shade " << shade;
        }
        glyph_pixels = count;
        EXPECT_TRUE(surface.GuardsIntact());
    }
}

// With no palette of its own the DC sees the default palette's 20 static
// colours, which sit at 0-9 and 246-255.
TEST(GdiTextTest, DefaultPaletteHasTheStaticColours) {
    const struct {
        COLORREF color;
        int index;
    } cases[] = {
        {RGB(0, 0, 0), 0},         {RGB(255, 255, 255), 255}, {RGB(128, 128, 128), 248},
        {RGB(192, 192, 192), 7},   {RGB(255, 0, 0), 249},     {RGB(140, 10, 0), 1},
        {RGB(250, 250, 250), 255}, {RGB(0, 0, 255), 252},     {RGB(166, 202, 240), 9},
        {PALETTEINDEX(42), 42},
    };
    for (const auto& c : cases) {
        TestSurface surface(400, 120);
        Stamp(surface, 0, 0, c.color);
        EXPECT_EQ(WrittenValues(surface), std::set<int>{c.index}) << std::hex << c.color;
    }
}

// Equal distances go to the lowest index, also for exact duplicates.
TEST(GdiTextTest, TiesGoToTheLowestIndex) {
    const struct {
        int low, high;
        PALETTEENTRY low_entry, high_entry;
    } cases[] = {
        {100, 200, {100, 100, 100, 0}, {100, 100, 100, 0}},
        {5, 6, {90, 100, 100, 0}, {110, 100, 100, 0}},
        {40, 41, {100, 100, 110, 0}, {100, 100, 90, 0}},
    };
    for (const auto& c : cases) {
        std::array<PALETTEENTRY, 256> palette{};  // black everywhere else
        palette[c.high] = c.high_entry;
        palette[c.low] = c.low_entry;
        TestSurface surface(400, 120, palette.data());
        Stamp(surface, 0, 0, RGB(100, 100, 100));
        EXPECT_EQ(WrittenValues(surface), std::set<int>{c.low}) << c.low << " and " << c.high;
    }
}

// The index every written pixel of a stamp got, or -1 when they differ.
int StampedIndex(TestSurface& surface, COLORREF color) {
    // The stamp starts at column 10 and row 5, which leaves pixel (0, 0) free for the caller's
    // FillRect check.
    Stamp(surface, 10, 5, color);
    // -2 means that no pixel has been written yet, and is what an empty stamp returns. It differs
    // from -1 so that the two failures can be told apart.
    int index = -2;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const BYTE v = surface.At(x, y);
            if (v == kUntouched) continue;
            if (index == -2) index = v;
            if (v != index) return -1;
        }
    }
    return index;
}

// Matches are remembered per colour and palette: a palette that changes,
// in place at the same address or for another one, or gives way to the
// default palette and comes back, is matched afresh every time.
TEST(GdiTextTest, APaletteChangeIsNeverMatchedFromBefore) {
    // A local copy, so that entries can be edited while the address the DC sees stays the same; a
    // cache keyed on the address alone would then answer with an old index.
    std::array<PALETTEENTRY, 256> palette = FlamePalette(), other{};
    for (int i = 0; i < 256; ++i) other[i] = {BYTE(i), BYTE(i), BYTE(i), 0};  // grey ramp
    const COLORREF grey = RGB(160, 160, 160);
    // This is entry 242, (255, 228, 144): 95 * 95 + 68 * 68 + 16 * 16 = 13905, against 13957 for
    // entry 241 and 13989 for 243.
    const int flame = BruteNearest(palette.data(), 160, 160, 160);
    // The second step makes entry 3 the exact match, which shows a fresh lookup only if the answer
    // was a different index before.
    ASSERT_NE(flame, 3);
    // The steps build on each other and must run in this order, since an edit stays in the palette
    // until a later one undoes it. A null edit leaves it as it is; a null palette selects the
    // default one.
    const struct {
        const char* step;
        const PALETTEENTRY* palette;
        void (*edit)(std::array<PALETTEENTRY, 256>&);
        int index;
    } steps[] = {
        {"flame", palette.data(), nullptr, flame},
        {"entry 3 made the grey itself", palette.data(),
         [](std::array<PALETTEENTRY, 256>& p) {
             p[3] = {160, 160, 160, 0};
         },
         3},
        {"entry 3 put back", palette.data(),
         [](std::array<PALETTEENTRY, 256>& p) { p = FlamePalette(); }, flame},
        {"another palette", other.data(), nullptr, 160},
        {"the default palette", nullptr, nullptr, 247},  // 160, 160, 164
        {"flame again", palette.data(), nullptr, flame},
    };
    for (const auto& step : steps) {
        // The edit happens before the surface and its DC exist, so the new DC is the first to see
        // the changed entries.
        if (step.edit != nullptr) step.edit(palette);
        TestSurface surface(400, 120, step.palette);
        EXPECT_EQ(StampedIndex(surface, grey), step.index) << step.step;

        // FillRect matches through the same cache.
        HDC dc = win32::CreateSurfaceDC(surface.Bits());
        HBRUSH brush = CreateSolidBrush(grey);
        // One pixel at the corner, which the stamp has left untouched, so its value can only come
        // from this fill.
        const RECT pixel = {0, 0, 1, 1};
        FillRect(dc, &pixel, brush);
        DeleteObject(brush);
        win32::DeleteSurfaceDC(dc);
        EXPECT_EQ(surface.At(0, 0), step.index) << step.step << " (FillRect)";
    }
}

// Opaque mode fills the text's cells (advance width x cell height) with the
// background colour, then draws the same glyph pixels as transparent mode.
TEST(GdiTextTest, OpaqueFillsTheCellsFirst) {
    const PALETTEENTRY* flame = FlamePalette().data();
    TestSurface transparent(700, 200, flame), opaque(700, 200, flame);
    const int x = 30, y = 40;
    Stamp(transparent, x, y, RGB(160, 160, 160), TRANSPARENT);

    HDC dc = win32::CreateSurfaceDC(opaque.Bits());
    LOGFONTA lf = Font("Times new roman", 96);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    EXPECT_EQ(win32::DcTextOf(dc).bkMode, OPAQUE);
    EXPECT_EQ(win32::DcTextOf(dc).bkColor, RGB(255, 255, 255));
    SetTextColor(dc, RGB(160, 160, 160));
    SetBkColor(dc, RGB(255, 64, 0));
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "KORVAL", 6, &extent));
    ASSERT_TRUE(TextOutA(dc, x, y, "KORVAL", 6));
    SelectObject(dc, old);
    DeleteObject(font);
    win32::DeleteSurfaceDC(dc);

    const int fg = BruteNearest(flame, 160, 160, 160), bg = BruteNearest(flame, 255, 64, 0);
    ASSERT_NE(fg, bg);
    for (int v = 0; v < opaque.height; ++v) {
        for (int u = 0; u < opaque.width; ++u) {
            const bool glyph = transparent.At(u, v) != kUntouched;
            const bool cell = u >= x && u < x + extent.cx && v >= y && v < y + extent.cy;
            const int expected = glyph ? fg : cell ? bg : kUntouched;
            ASSERT_EQ(opaque.At(u, v), expected) << u << "," << v;
        }
    }
}

// Clipped output equals the unclipped stamp shifted, whatever the point.
TEST(GdiTextTest, ClipsAtEveryEdge) {
    const int ref_x = 200, ref_y = 100;
    for (int mode : {TRANSPARENT, OPAQUE}) {
        // Large enough that the word at (200, 100) is not clipped, and that every pixel looked up
        // below falls inside it.
        TestSurface reference(900, 300, FlamePalette().data());
        Stamp(reference, ref_x, ref_y, RGB(150, 150, 150), mode);
        const struct {
            int x, y;
        } points[] = {{-100, -50}, {-300, 40}, {200, 60}, {150, -80}, {10, 10}, {-60, 70}};
        for (const auto& p : points) {
            TestSurface surface(300, 120, FlamePalette().data());
            Stamp(surface, p.x, p.y, RGB(150, 150, 150), mode);
            for (int v = 0; v < surface.height; ++v) {
                for (int u = 0; u < surface.width; ++u) {
                    // Moves a pixel from the clipped stamp's position to the reference's. For the
                    // point (-100, -50), pixel (0, 0) maps to (300, 150). Over all the points ru
                    // runs from 0 to 799 and rv from 30 to 299, within the 900 x 300 reference.
                    const int ru = u - p.x + ref_x, rv = v - p.y + ref_y;
                    const bool inside =
                        ru >= 0 && ru < reference.width && rv >= 0 && rv < reference.height;
                    ASSERT_EQ(surface.At(u, v), inside ? reference.At(ru, rv) : kUntouched)
                        << "mode " << mode << " at " << p.x << "," << p.y << " pixel " << u << ","
                        << v;
                }
            }
            EXPECT_TRUE(surface.GuardsIntact());
        }
    }
}

TEST(GdiTextTest, FarAwayPointsDrawNothingAndSucceed) {
    // The points near INT_MAX would overflow an int once the text's width or height is added;
    // those near INT_MIN, and the last two, lie plainly outside the surface.
    const struct {
        int x, y;
    } points[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 5, 0}, {INT_MIN + 5, 0},
                  {0, INT_MAX - 50},  {0, INT_MIN + 1},   {-5000, 0},       {0, 5000}};
    for (int mode : {TRANSPARENT, OPAQUE}) {
        for (const auto& p : points) {
            TestSurface surface(320, 100, FlamePalette().data());
            HDC dc = win32::CreateSurfaceDC(surface.Bits());
            LOGFONTA lf = Font("Times new roman", 96);
            HFONT font = CreateFontIndirectA(&lf);
            HGDIOBJ old = SelectObject(dc, font);
            SetBkMode(dc, mode);
            // Text that is clipped away entirely is not an error, so the call has to return TRUE
            // although nothing is drawn.
            EXPECT_TRUE(TextOutA(dc, p.x, p.y, "KORVAL", 6));
            SelectObject(dc, old);
            DeleteObject(font);
            win32::DeleteSurfaceDC(dc);
            EXPECT_EQ(Written(surface).count, 0) << p.x << "," << p.y;
            EXPECT_TRUE(surface.GuardsIntact());
        }
    }
}

TEST(GdiTextTest, WidthChangesTheAdvance) {
    TestSurface surface(64, 64);
    HDC dc = win32::CreateSurfaceDC(surface.Bits());
    // Measures the word at a fixed height of 96 with the given lfWidth, and restores the old font
    // each time so that the DC can be used again.
    auto extent = [dc](LONG width) {
        LOGFONTA lf = Font("Times new roman", 96);
        lf.lfWidth = width;
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32A(dc, "KORVAL", 6, &size);
        SelectObject(dc, old);
        DeleteObject(font);
        return size;
    };
    // A width of 0 asks for the face's natural proportions; 15 and 90 squeeze and stretch it. The
    // margins of 3/4 and 4/3 rule out mere rounding, and the height must stay at 96 in both cases.
    const SIZE natural = extent(0), narrow = extent(15), wide = extent(90);
    EXPECT_LT(narrow.cx, natural.cx * 3 / 4);
    EXPECT_GT(wide.cx, natural.cx * 4 / 3);
    EXPECT_EQ(narrow.cy, 96);
    EXPECT_EQ(wide.cy, 96);
    win32::DeleteSurfaceDC(dc);
}

}  // namespace
