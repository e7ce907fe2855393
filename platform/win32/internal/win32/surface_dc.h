// How a DirectDraw surface lends its bytes to GDI: IDirectDrawSurface::GetDC
// makes a device context over the surface's memory, ReleaseDC ends it.
#pragma once

#include "windef.h"
#include "wingdi.h"

namespace win32 {

struct SurfaceBits {
    BYTE* bits = nullptr;  // top row's first byte; owned by the surface
    LONG width = 0;        // pixels drawn and clipped to
    LONG height = 0;
    LONG pitch = 0;  // bytes from one row to the next
    // The 256 entries that text colours are matched against (the surface's
    // own palette, else the primary's in exclusive mode); null means the
    // default system palette. Must outlive the device context.
    const PALETTEENTRY* palette = nullptr;
};

// A device context drawing into `target`, or null when none can be made.
HDC CreateSurfaceDC(const SurfaceBits& target);
// Ends a device context made by CreateSurfaceDC; objects selected into it
// stay alive (their owner deletes them).
void DeleteSurfaceDC(HDC dc);

}  // namespace win32
