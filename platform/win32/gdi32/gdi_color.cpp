#include "gdi_color.h"

#include <array>
#include <cstdint>
#include <cstring>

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

BYTE Nearest(const PALETTEENTRY* palette, COLORREF color) {
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    int best = 0;
    int bestDistance = 1 << 30;
    if (palette == nullptr) {
        for (const StaticColor& c : kStaticColors) {
            const int d = Distance(r, g, b, c.r, c.g, c.b);
            if (d < bestDistance) bestDistance = d, best = c.index;
        }
        return static_cast<BYTE>(best);
    }
    for (int i = 0; i < 256 && bestDistance > 0; ++i) {
        const PALETTEENTRY& e = palette[i];
        const int d = Distance(r, g, b, e.peRed, e.peGreen, e.peBlue);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return static_cast<BYTE>(best);
}

// Matches made against one palette, kept while its entries stay the same.
// A device context's palette is usually the same 256 entries frame after
// frame, and often at the same address even when they change, so the
// entries themselves are compared: a changed palette empties the cache.
struct MatchCache {
    bool filled = false;
    bool system = false;  // the matches are against the default palette
    std::array<PALETTEENTRY, 256> palette{};
    struct Slot {
        COLORREF color = 0;
        int16_t index = -1;  // none yet
    };
    std::array<Slot, 256> slots{};

    void Keep(const PALETTEENTRY* entries) {
        const bool same =
            filled && (entries == nullptr
                           ? system
                           : !system && std::memcmp(entries, palette.data(), sizeof(palette)) == 0);
        if (same) return;
        filled = true;
        system = entries == nullptr;
        if (entries != nullptr) std::memcpy(palette.data(), entries, sizeof(palette));
        slots.fill(Slot{});
    }
};

// Greys, the colours text is most often drawn in, land in slots of their own.
size_t SlotOf(COLORREF color) {
    return (color ^ (color >> 8) ^ (color >> 16)) & 0xFF;
}

}  // namespace

BYTE MatchColor(const PALETTEENTRY* palette, COLORREF color) {
    if ((color >> 24) == 0x01) return static_cast<BYTE>(color & 0xFF);  // PALETTEINDEX
    static MatchCache cache;
    cache.Keep(palette);
    MatchCache::Slot& slot = cache.slots[SlotOf(color)];
    if (slot.index < 0 || slot.color != color) {
        slot.color = color;
        slot.index = Nearest(palette, color);
    }
    return static_cast<BYTE>(slot.index);
}

}  // namespace win32::gdi
