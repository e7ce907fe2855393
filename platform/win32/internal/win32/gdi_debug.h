// Counters of GDI32's internals, for tests: leaks and cache misses show here.
#pragma once

#include <string>

#include "wingdi.h"

namespace win32 {

// Live GDI objects (device contexts, fonts, brushes); stock objects not counted.
int GdiHandleCount();
// How many font descriptions were realised through fontconfig and FreeType;
// a description seen before comes from the cache and does not count.
int FontRealisationCount();
// The family of the face a font was realised with ("" for no font).
std::string FontFamilyName(HFONT font);

}  // namespace win32
