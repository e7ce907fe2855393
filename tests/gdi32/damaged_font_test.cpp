// A font file damaged after its header (cut short inside its glyphs, as an
// interrupted copy leaves it): fontconfig still lists it and FreeType still
// opens it, but its letters cannot be had. The file is named once a run,
// and the text draws nothing.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "surface.h"
#include "win32/gdi_debug.h"

using namespace gdi_test;

namespace {

test_support::TempDir g_fonts;
const std::string g_damaged = g_fonts / "LiberationSerif-Regular.ttf";

uint32_t BigEndian(const std::vector<char>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The face cut short half-way into its glyph table, and a configuration
// that lists it alone, with fontconfig's cache in the same folder. Before
// anything can initialise fontconfig.
bool MakeDamagedFace() {
    std::ifstream in(EMBEDDED_FACE_FILE, std::ios::binary);
    std::vector<char> face((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (face.size() < 12 || g_fonts.path().empty()) return false;
    size_t cut = 0;
    const uint32_t tables = BigEndian(face, 4, 2);
    for (uint32_t i = 0; i < tables && 12 + 16 * (i + 1) <= face.size(); ++i) {
        const size_t entry = 12 + 16 * i;
        if (std::string(&face[entry], 4) == "glyf")
            cut = BigEndian(face, entry + 8, 4) + BigEndian(face, entry + 12, 4) / 2;
    }
    if (cut == 0 || cut >= face.size()) return false;
    std::ofstream(g_damaged, std::ios::binary)
        .write(face.data(), static_cast<std::streamsize>(cut));
    const std::string conf = g_fonts / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << g_fonts.path()
                        << "</dir>\n  <cachedir>" << g_fonts / "cache"
                        << "</cachedir>\n"
                        << "</fontconfig>\n";
    return setenv("FONTCONFIG_FILE", conf.c_str(), 1) == 0;
}
const bool g_ready = MakeDamagedFace();

TEST(GdiDamagedFontTest, TheFileIsNamedOnceAndTheTextDrawsNothing) {
    ASSERT_TRUE(g_ready) << "no glyph table in " << EMBEDDED_FACE_FILE;
    testing::internal::CaptureStderr();
    TestSurface surface(320, 120);
    for (LONG height : {96, 40}) {
        // The face opens: the font is made, with its cell.
        LOGFONTA lf = Font("Times new roman", height);
        HFONT font = CreateFontIndirectA(&lf);
        ASSERT_NE(font, nullptr) << height;
        HDC dc = win32::CreateSurfaceDC(surface.Bits());
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        EXPECT_TRUE(TextOutA(dc, 10, 10, "KORVAL", 6));
        EXPECT_TRUE(TextOutA(dc, 10, 10, "KORVAL", 6));
        SelectObject(dc, old);
        win32::DeleteSurfaceDC(dc);
        DeleteObject(font);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "embrel: the font file " + g_damaged + " is damaged: its letters cannot be drawn\n");
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) ASSERT_EQ(surface.At(x, y), kUntouched);
    }
    EXPECT_TRUE(surface.GuardsIntact());
    EXPECT_EQ(win32::GdiHandleCount(), 0);
}

}  // namespace
