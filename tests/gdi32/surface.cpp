/*
 * Builds byte images that reveal stray writes, and supplies the palette, font description and
 * stamped word that the GDI tests share. A TestSurface owns its bytes and lends them to a DC
 * through Bits(), so it has to outlive that DC. Everything starts as kUntouched, which is how
 * tests tell written pixels from unwritten ones; a write of that same value goes unnoticed.
 */
#include "surface.h"

#include <cstring>

namespace gdi_test {

// The guards sit before the first row and after the last. A 64 x 32 surface with 16 bytes of
// padding has a pitch of 80 and takes 2 * 4096 + 80 * 32 = 10752 bytes.
TestSurface::TestSurface(int w, int h, const PALETTEENTRY* p, int padding)
    : width(w),
      height(h),
      pitch(w + padding),
      palette(p),
      bytes(static_cast<size_t>(2 * kGuard + pitch * h), kUntouched) {}

win32::SurfaceBits TestSurface::Bits() {
    win32::SurfaceBits bits;
    bits.bits = bytes.data() + kGuard;
    bits.width = width;
    bits.height = height;
    bits.pitch = pitch;
    bits.palette = palette;
    return bits;
}

bool TestSurface::GuardsIntact() const {
    for (int i = 0; i < kGuard; ++i) {
        // Walks both guards at once, the front one forwards and the rear one back from the last
        // byte.
        if (bytes[i] != kUntouched || bytes[bytes.size() - 1 - i] != kUntouched) return false;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = width; x < pitch; ++x) {
            if (At(x, y) != kUntouched) return false;
        }
    }
    return true;
}

const std::array<PALETTEENTRY, 256>& FlamePalette() {
    // Built once and kept for the whole run, so pointers to its data stay valid in every surface.
    static const std::array<PALETTEENTRY, 256> palette = [] {
        std::array<PALETTEENTRY, 256> p{};
        for (int i = 0; i < 256; ++i) {
            p[i].peRed = static_cast<BYTE>(i < 128 ? 2 * i : 255);
            p[i].peGreen = static_cast<BYTE>(i < 128 ? 0 : 2 * (i - 128));
            p[i].peBlue = static_cast<BYTE>(i < 224 ? 0 : 8 * (i - 224));
            p[i].peFlags = PC_EXPLICIT;
        }
        return p;
    }();
    return palette;
}

int BruteNearest(const PALETTEENTRY* palette, int r, int g, int b) {
    int best = -1;
    long bestDistance = 0;
    for (int i = 0; i < 256; ++i) {
        const long dr = r - palette[i].peRed, dg = g - palette[i].peGreen,
                   db = b - palette[i].peBlue;
        const long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

LOGFONTA Font(const char* face, LONG height, LONG weight) {
    LOGFONTA lf;
    // Zeroing leaves lfWidth at 0 and keeps the face name terminated, as strncpy copies at most
    // LF_FACESIZE - 1 characters.
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfOutPrecision = OUT_STRING_PRECIS;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

void Stamp(TestSurface& surface, int x, int y, COLORREF color, int bkMode, const LOGFONTA& lf) {
    HDC dc = win32::CreateSurfaceDC(surface.Bits());
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, bkMode);
    SetTextColor(dc, color);
    TextOutA(dc, x, y, "KORVAL", 6);
    SelectObject(dc, old);
    DeleteObject(font);
    win32::DeleteSurfaceDC(dc);
}

}  // namespace gdi_test
