// With no font installed at all, a font cannot be created, text draws
// nothing, and the missing face is named once on stderr.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "surface.h"
#include "win32/gdi_debug.h"

using namespace gdi_test;

namespace {

// Before anything can initialise fontconfig.
const bool g_no_fonts = setenv("FONTCONFIG_FILE", EMPTY_FONTS_CONF, 1) == 0;

TEST(GdiNoFontTest, MissingFaceIsNamedOnceAndDrawsNothing) {
    ASSERT_TRUE(g_no_fonts);
    LOGFONTA lf = Font("Times new roman", 96);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CreateFontIndirectA(&lf), nullptr);
    EXPECT_EQ(CreateFontIndirectA(&lf), nullptr);
    lf.lfHeight = 40;
    EXPECT_EQ(CreateFontIndirectA(&lf), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string line = "embrel: no font for \"Times new roman\"\n";
    ASSERT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find(line, err.find(line) + 1), std::string::npos) << err;

    // The frame's calls still go through; the stock font has no face either.
    TestSurface surface(320, 120);
    HDC dc = win32::CreateSurfaceDC(surface.Bits());
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_TRUE(TextOutA(dc, 10, 10, "KORVAL", 6));
    win32::DeleteSurfaceDC(dc);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) ASSERT_EQ(surface.At(x, y), kUntouched);
    }
    EXPECT_TRUE(surface.GuardsIntact());
    EXPECT_EQ(win32::GdiHandleCount(), 0);
}

}  // namespace
