// A byte image with guard bytes around it and padding past its width, so a
// write outside the surface shows as a changed guard or padding byte.
#pragma once

#include <array>
#include <vector>

#include <windows.h>

#include "win32/surface_dc.h"

namespace gdi_test {

constexpr BYTE kUntouched = 0x11;
constexpr int kGuard = 4096;

struct TestSurface {
    TestSurface(int width, int height, const PALETTEENTRY* palette = nullptr, int padding = 16);

    win32::SurfaceBits Bits();
    BYTE At(int x, int y) const { return bytes[kGuard + y * pitch + x]; }
    // True when nothing outside the width x height pixels was written.
    bool GuardsIntact() const;

    int width, height, pitch;
    const PALETTEENTRY* palette;
    std::vector<BYTE> bytes;
};

// Entry i: red min(2i, 255), green 0 below 128 else 2(i - 128), blue 0
// below 224 else 8(i - 224).
const std::array<PALETTEENTRY, 256>& FlamePalette();
// The nearest entry by squared RGB distance, lowest index on ties.
int BruteNearest(const PALETTEENTRY* palette, int r, int g, int b);

LOGFONTA Font(const char* face, LONG height, LONG weight = FW_NORMAL);
// "KORVAL" in the given colour and background mode, through a fresh DC.
void Stamp(TestSurface& surface, int x, int y, COLORREF color, int bkMode = TRANSPARENT,
           const LOGFONTA& lf = Font("Times new roman", 96));

}  // namespace gdi_test
