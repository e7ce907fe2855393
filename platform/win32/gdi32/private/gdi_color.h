// Colour matching for palette devices: a COLORREF becomes the index of the
// nearest entry of the palette the device context sees.
#pragma once

#include "wingdi.h"

namespace win32::gdi {

// The entry nearest `color` by squared RGB distance, lowest index on ties.
// A null palette is the default system palette, whose 20 static colours sit
// at indices 0-9 and 246-255. PALETTEINDEX values name an index directly.
BYTE MatchColor(const PALETTEENTRY* palette, COLORREF color);

}  // namespace win32::gdi
