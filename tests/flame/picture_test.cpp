// Frame 60 of a run on the real software DirectDraw and GDI, as the
// program sets them up: the word at (100, 100) glowing and rising, and
// flames along the bottom. Measures only, no golden image: a font update
// must not break it. The frame is written under the build tree to look at.
// Also: frames after the first allocate nothing.
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ddraw.h"
#include "flame/flame.h"
#include "flame/flame_state.h"
#include "gdi32/alloc_counter.h"
#include "win32/gdi_debug.h"

namespace {

const int kWidth = 640;
const int kHeight = 480;

struct Picture {
    std::vector<BYTE> heat;  // kWidth x kHeight, rows packed
    int at(int x, int y) const { return heat[(size_t)y * kWidth + x]; }
    // How many pixels of [x0, x1) x [y0, y1) are at least `min`.
    int Count(int x0, int y0, int x1, int y1, int min) const {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += at(x, y) >= min;
        return n;
    }
};

void WriteFrame(const Picture& picture, const PALETTEENTRY* palette, const std::string& stem) {
    if (FILE* f = fopen((stem + "-heat.pgm").c_str(), "wb")) {
        fprintf(f, "P5\n%d %d\n255\n", kWidth, kHeight);
        fwrite(picture.heat.data(), 1, picture.heat.size(), f);
        fclose(f);
    }
    if (FILE* f = fopen((stem + ".ppm").c_str(), "wb")) {
        fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
        for (BYTE h : picture.heat) {
            const BYTE rgb[3] = {palette[h].peRed, palette[h].peGreen, palette[h].peBlue};
            fwrite(rgb, 1, 3, f);
        }
        fclose(f);
    }
}

DDSURFACEDESC Desc() {
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = DDSURFACEDESC_SIZE;
    return ddsd;
}

// The display as start-up takes it: exclusive mode, 640 x 480 x 8, the
// flame palette on the primary surface, an offscreen surface to draw on.
struct ProgramDisplay {
    IDirectDraw* pDD = nullptr;
    IDirectDrawSurface* pPrimary = nullptr;
    IDirectDrawSurface* pOffscreen = nullptr;
    PALETTEENTRY pe[256];

    void Open() {
        ASSERT_EQ(DirectDrawCreate(NULL, &pDD, NULL), DD_OK);
        ASSERT_EQ(pDD->SetCooperativeLevel((HWND)1, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(pDD->SetDisplayMode(kWidth, kHeight, 8), DD_OK);

        DDSURFACEDESC ddsd = Desc();
        ddsd.dwFlags = DDSD_CAPS;
        ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        ASSERT_EQ(pDD->CreateSurface(&ddsd, &pPrimary, NULL), DD_OK);

        BuildFlamePalette(pe);
        IDirectDrawPalette* pPalette = nullptr;
        ASSERT_EQ(pDD->CreatePalette(DDPCAPS_8BIT, pe, &pPalette, NULL), DD_OK);
        ASSERT_EQ(pPrimary->SetPalette(pPalette), DD_OK);

        ddsd = Desc();
        ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        ddsd.dwWidth = kWidth;
        ddsd.dwHeight = kHeight;
        ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        ASSERT_EQ(pDD->CreateSurface(&ddsd, &pOffscreen, NULL), DD_OK);
    }
    // Ends the surfaces and the palette with it.
    ~ProgramDisplay() {
        if (pDD != nullptr) pDD->Release();
    }
};

TEST(FlamePictureTest, Frame60HasAGlowingWordAndFlamesAlongTheBottom) {
    ResetFlameState();
    ProgramDisplay display;
    ASSERT_NO_FATAL_FAILURE(display.Open());
    IDirectDrawSurface* pOffscreen = display.pOffscreen;
    const PALETTEENTRY* pe = display.pe;
    DDSURFACEDESC ddsd;

    const int handlesBefore = win32::GdiHandleCount();
    const int realisedBefore = win32::FontRealisationCount();
    for (int frame = 1; frame <= 60; frame++) DrawFlameFrame(pOffscreen, 100, 100);
    // A font made and deleted each frame: nothing left over, realised once.
    EXPECT_EQ(win32::GdiHandleCount(), handlesBefore);
    EXPECT_LE(win32::FontRealisationCount() - realisedBefore, 1);

    ddsd = Desc();
    ASSERT_EQ(pOffscreen->Lock(NULL, &ddsd, 0, NULL), DD_OK);
    Picture picture;
    for (int y = 0; y < kHeight; y++) {
        const BYTE* row = (const BYTE*)ddsd.lpSurface + (size_t)y * ddsd.lPitch;
        picture.heat.insert(picture.heat.end(), row, row + kWidth);
    }
    pOffscreen->Unlock(ddsd.lpSurface);
    WriteFrame(picture, pe, std::string(FLAME_PICTURE_DIR) + "/frame60");

    // The word: six letters of a 96-pixel cell from (100, 100), hot where
    // the letters were stamped this frame.
    const int wordHot = picture.Count(100, 100, 460, 196, 128);
    EXPECT_GT(wordHot, 3000);
    EXPECT_GE(
        *std::max_element(picture.heat.begin() + 100 * kWidth, picture.heat.begin() + 196 * kWidth),
        150);
    // Its trail rises a little, fading; nothing has reached the top rows,
    // nor the sides far from the word.
    EXPECT_GT(picture.Count(100, 60, 460, 100, 1), 500);
    EXPECT_EQ(picture.Count(0, 0, kWidth, 30, 1), 0);
    EXPECT_EQ(picture.Count(0, 100, 30, 300, 1), 0);
    EXPECT_EQ(picture.Count(560, 100, kWidth, 300, 1), 0);

    // Flames: the seed row is all tents, the rows above it burn in most
    // columns and fade with height.
    EXPECT_GT(picture.Count(0, 478, kWidth, 479, 255), kWidth / 4);
    const int nearSeed = picture.Count(0, 460, kWidth, 478, 1);
    EXPECT_GT(nearSeed, 18 * kWidth * 9 / 10);
    EXPECT_GT(picture.Count(0, 460, kWidth, 478, 64), picture.Count(0, 420, kWidth, 438, 64));
    // Between the word and the flames the picture is still dark.
    EXPECT_EQ(picture.Count(0, 300, kWidth, 380, 1), 0);
}

// A frame as the frame loop makes it, DrawFlameFrame and the copy onto the
// primary surface, allocates nothing once the first has run (the font
// realised, the glyphs rasterised, the cooling path picked).
TEST(FlamePictureTest, FramesAfterTheFirstAllocateNothing) {
    ProgramDisplay display;
    ASSERT_NO_FATAL_FAILURE(display.Open());
    RECT all = {0, 0, kWidth, kHeight};
    int x = 100, y = 100;
    auto frame = [&] {
        DrawFlameFrame(display.pOffscreen, x, y);
        display.pPrimary->BltFast(0, 0, display.pOffscreen, &all, DDBLTFAST_NOCOLORKEY);
        x = (x + 7) % 600;  // the word whole, and clipped at the edges
        y = (y + 5) % 470;
    };
    frame();
    const long allocations = gdi_test::AllocationCount();
    for (int i = 0; i < 300; i++) frame();
    EXPECT_EQ(gdi_test::AllocationCount(), allocations);
}

}  // namespace
