// What the benchmarks share: the frame's size and the display as the
// program sets it up (exclusive mode, 640 x 480 x 8, the flame palette on
// the primary surface, a 640 x 480 offscreen surface in system memory),
// here on the headless host, which never paces.
#pragma once

#include <string.h>

#include "ddraw.h"
#include "flame/flame.h"

namespace bench {

const LONG kPitch = 640;
const DWORD kHeight = 480;
const size_t kFrameBytes = (size_t)kPitch * kHeight;

struct Display {
    IDirectDraw* pDD = nullptr;
    IDirectDrawSurface* pPrimary = nullptr;
    IDirectDrawSurface* pOffscreen = nullptr;

    bool Open() {
        if (DirectDrawCreate(NULL, &pDD, NULL) != DD_OK) return false;
        if (pDD->SetCooperativeLevel((HWND)1, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) != DD_OK ||
            pDD->SetDisplayMode(kPitch, kHeight, 8) != DD_OK)
            return false;
        DDSURFACEDESC ddsd;
        memset(&ddsd, 0, sizeof(ddsd));
        ddsd.dwSize = DDSURFACEDESC_SIZE;
        ddsd.dwFlags = DDSD_CAPS;
        ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        if (pDD->CreateSurface(&ddsd, &pPrimary, NULL) != DD_OK) return false;
        PALETTEENTRY pe[256];
        BuildFlamePalette(pe);
        IDirectDrawPalette* pPalette = nullptr;
        if (pDD->CreatePalette(DDPCAPS_8BIT, pe, &pPalette, NULL) != DD_OK) return false;
        pPrimary->SetPalette(pPalette);
        ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        ddsd.dwWidth = kPitch;
        ddsd.dwHeight = kHeight;
        ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        return pDD->CreateSurface(&ddsd, &pOffscreen, NULL) == DD_OK;
    }
    ~Display() {
        if (pDD != nullptr) pDD->Release();
    }
};

}  // namespace bench
