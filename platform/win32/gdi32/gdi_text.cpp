// Drawing on a surface device context: text with TextOutA and rectangles
// with FillRect, both clipped to the surface at every edge.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "win32/api_trace.h"
#include "gdi_color.h"
#include "gdi_font.h"
#include "gdi_objects.h"

using namespace win32::gdi;

namespace {

// Positions are carried in 64 bits: a point near INT_MAX plus a few glyph
// advances must clip, not wrap.
void FillClipped(const win32::SurfaceBits& target, int64_t left, int64_t top, int64_t right,
                 int64_t bottom, BYTE index) {
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, target.width);
    bottom = std::min<int64_t>(bottom, target.height);
    if (left >= right || top >= bottom) return;
    for (int64_t row = top; row < bottom; ++row) {
        std::memset(target.bits + row * target.pitch + left, index,
                    static_cast<size_t>(right - left));
    }
}

// Writes `index` into the n bytes at p with a few word stores (overlapping
// where n is no multiple of the word) instead of a call to memset: a
// glyph's runs are mostly a handful of pixels long.
inline void FillRun(BYTE* p, size_t n, uint64_t fill) {
    if (n >= 8) {
        BYTE* last = p + n - 8;
        for (; p < last; p += 8) std::memcpy(p, &fill, 8);
        std::memcpy(last, &fill, 8);
    } else if (n >= 4) {
        const auto word = static_cast<uint32_t>(fill);
        std::memcpy(p, &word, 4);
        std::memcpy(p + n - 4, &word, 4);
    } else if (n >= 2) {
        const auto word = static_cast<uint16_t>(fill);
        std::memcpy(p, &word, 2);
        std::memcpy(p + n - 2, &word, 2);
    } else if (n == 1) {
        *p = static_cast<BYTE>(fill);
    }
}

// One glyph with its pen at (pen, baseline): unclipped when its box lies
// inside the surface, which is nearly always, else run by run.
void DrawGlyph(const win32::SurfaceBits& target, const Glyph& glyph, int64_t pen, int64_t baseline,
               uint64_t fill) {
    if (glyph.spans.empty()) return;
    const int64_t pitch = target.pitch;
    if (pen + glyph.left >= 0 && pen + glyph.right <= target.width && baseline + glyph.top >= 0 &&
        baseline + glyph.bottom <= target.height) {
        for (const GlyphSpan& span : glyph.spans) {
            FillRun(target.bits + (baseline + span.dy) * pitch + pen + span.x0,
                    static_cast<size_t>(span.x1 - span.x0), fill);
        }
        return;
    }
    for (const GlyphSpan& span : glyph.spans) {
        const int64_t row = baseline + span.dy;
        if (row < 0 || row >= target.height) continue;
        const int64_t left = std::max<int64_t>(pen + span.x0, 0);
        const int64_t right = std::min<int64_t>(pen + span.x1, target.width);
        if (left < right) {
            FillRun(target.bits + row * pitch + left, static_cast<size_t>(right - left), fill);
        }
    }
}

int64_t TextWidth(const RealisedFont& font, LPCSTR text, int count) {
    int64_t width = 0;
    for (int i = 0; i < count; ++i)
        width += font.glyph(static_cast<unsigned char>(text[i])).advance;
    return width;
}

}  // namespace

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    if (win32::trace::Enter("TextOutA",
                            {win32::trace::Arg(hdc), win32::trace::Arg(x), win32::trace::Arg(y),
                             win32::trace::Arg(c)},
                            lpString != nullptr && c > 0 ? std::string_view(lpString, c) : ""))
        return FALSE;
    DcState* dc = LookupDc(hdc);
    if (dc == nullptr || c < 0 || (lpString == nullptr && c > 0)) return FALSE;
    const RealisedFont* font = FontOf(dc->font);
    if (font == nullptr || c == 0) return TRUE;  // a missing face draws nothing
    const win32::SurfaceBits& target = dc->target;

    if (dc->bkMode == OPAQUE) {
        FillClipped(target, x, y, x + TextWidth(*font, lpString, c), int64_t{y} + font->height(),
                    MatchColor(target.palette, dc->bkColor));
    }

    const uint64_t fill = 0x0101010101010101ull * MatchColor(target.palette, dc->textColor);
    const int64_t baseline = int64_t{y} + font->ascent();
    int64_t pen = x;
    for (int i = 0; i < c; ++i) {
        const Glyph& glyph = font->glyph(static_cast<unsigned char>(lpString[i]));
        DrawGlyph(target, glyph, pen, baseline, fill);
        pen += glyph.advance;
    }
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, SIZE* psizl) {
    DcState* dc = LookupDc(hdc);
    if (dc == nullptr || psizl == nullptr || c < 0 || (lpString == nullptr && c > 0)) return FALSE;
    const RealisedFont* font = FontOf(dc->font);
    if (font == nullptr) return FALSE;
    const int64_t width = TextWidth(*font, lpString, c);
    psizl->cx = static_cast<LONG>(std::min<int64_t>(width, INT32_MAX));
    psizl->cy = font->height();
    return TRUE;
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    DcState* dc = LookupDc(hDC);
    Object* brush = Lookup(hbr, Kind::kBrush);
    if (dc == nullptr || lprc == nullptr || brush == nullptr) return 0;
    if (!brush->brush.hollow) {
        FillClipped(dc->target, lprc->left, lprc->top, lprc->right, lprc->bottom,
                    MatchColor(dc->target.palette, brush->brush.color));
    }
    return 1;
}
