// Counters of GDI32's internals, for tests: leaks and cache misses show here.
#pragma once

#include <string>

#include "wingdi.h"

namespace win32 {

// Live GDI objects (device contexts, fonts, brushes); stock objects not counted.
int GdiHandleCount();

// What a device context draws text with; bkMode 0 and CLR_INVALID colours
// for a handle that is no live device context.
struct DcText {
    int bkMode;
    COLORREF textColor;
    COLORREF bkColor;
};
DcText DcTextOf(HDC dc);
// How many font descriptions were realised through fontconfig and FreeType;
// a description seen before comes from the cache and does not count.
int FontRealisationCount();
// The family of the face a font was realised with ("" for no font).
std::string FontFamilyName(HFONT font);

}  // namespace win32
