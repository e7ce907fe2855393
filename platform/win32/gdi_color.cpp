#include "gdi_color.h"

namespace win32::gdi {
namespace {

struct StaticColor {
    BYTE index;
    BYTE r, g, b;
};

// The static colours of the default palette, where an 8-bit display keeps
// them: ten at the bottom of the system palette, ten at the top.
constexpr StaticColor kStaticColors[] = {
    {0, 0, 0, 0},         {1, 128, 0, 0},     {2, 0, 128, 0},       {3, 128, 128, 0},
    {4, 0, 0, 128},       {5, 128, 0, 128},   {6, 0, 128, 128},     {7, 192, 192, 192},
    {8, 192, 220, 192},   {9, 166, 202, 240}, {246, 255, 251, 240}, {247, 160, 160, 164},
    {248, 128, 128, 128}, {249, 255, 0, 0},   {250, 0, 255, 0},     {251, 255, 255, 0},
    {252, 0, 0, 255},     {253, 255, 0, 255}, {254, 0, 255, 255},   {255, 255, 255, 255},
};

int Distance(int r, int g, int b, int pr, int pg, int pb) {
    return (r - pr) * (r - pr) + (g - pg) * (g - pg) + (b - pb) * (b - pb);
}

}  // namespace

BYTE MatchColor(const PALETTEENTRY* palette, COLORREF color) {
    if ((color >> 24) == 0x01) return static_cast<BYTE>(color & 0xFF);  // PALETTEINDEX
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int best = 0;
    int best_distance = 1 << 30;
    if (palette == nullptr) {
        for (const StaticColor& c : kStaticColors) {
            const int d = Distance(r, g, b, c.r, c.g, c.b);
            if (d < best_distance) best_distance = d, best = c.index;
        }
        return static_cast<BYTE>(best);
    }
    for (int i = 0; i < 256 && best_distance > 0; ++i) {
        const PALETTEENTRY& e = palette[i];
        const int d = Distance(r, g, b, e.peRed, e.peGreen, e.peBlue);
        if (d < best_distance) best_distance = d, best = i;
    }
    return static_cast<BYTE>(best);
}

}  // namespace win32::gdi
