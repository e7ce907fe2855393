// A headless frame as the frame loop makes it, DrawFlameFrame and the copy
// onto the primary surface, allocates nothing once the first has run (the
// font realised, the glyphs rasterised, the cooling path picked).
#include <string.h>

#include <gtest/gtest.h>

#include "ddraw.h"
#include "flame/flame.h"
#include "gdi32/alloc_counter.h"

namespace {

DDSURFACEDESC Desc(DWORD dwFlags, DWORD dwCaps) {
    DDSURFACEDESC ddsd;
    memset(&ddsd, 0, sizeof(ddsd));
    ddsd.dwSize = DDSURFACEDESC_SIZE;
    ddsd.dwFlags = dwFlags;
    ddsd.ddsCaps.dwCaps = dwCaps;
    ddsd.dwWidth = 640;
    ddsd.dwHeight = 480;
    return ddsd;
}

TEST(FlameFrameAllocationTest, FramesAfterTheFirstAllocateNothing) {
    IDirectDraw* pDD = nullptr;
    ASSERT_EQ(DirectDrawCreate(NULL, &pDD, NULL), DD_OK);
    ASSERT_EQ(pDD->SetCooperativeLevel((HWND)1, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(pDD->SetDisplayMode(640, 480, 8), DD_OK);
    DDSURFACEDESC ddsd = Desc(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE);
    IDirectDrawSurface* pPrimary = nullptr;
    ASSERT_EQ(pDD->CreateSurface(&ddsd, &pPrimary, NULL), DD_OK);
    PALETTEENTRY pe[256];
    BuildFlamePalette(pe);
    IDirectDrawPalette* pPalette = nullptr;
    ASSERT_EQ(pDD->CreatePalette(DDPCAPS_8BIT, pe, &pPalette, NULL), DD_OK);
    ASSERT_EQ(pPrimary->SetPalette(pPalette), DD_OK);
    ddsd =
        Desc(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    IDirectDrawSurface* pOffscreen = nullptr;
    ASSERT_EQ(pDD->CreateSurface(&ddsd, &pOffscreen, NULL), DD_OK);

    RECT all = {0, 0, 640, 480};
    int x = 100, y = 100;
    auto frame = [&] {
        DrawFlameFrame(pOffscreen, x, y);
        pPrimary->BltFast(0, 0, pOffscreen, &all, DDBLTFAST_NOCOLORKEY);
        x = (x + 7) % 600;  // every glyph drawn whole and clipped at the edges
        y = (y + 5) % 470;
    };
    frame();
    const long allocations = gdi_test::AllocationCount();
    for (int i = 0; i < 300; i++) frame();
    EXPECT_EQ(gdi_test::AllocationCount(), allocations);

    pDD->Release();
}

}  // namespace
