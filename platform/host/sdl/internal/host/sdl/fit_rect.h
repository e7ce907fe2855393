// Where the emulated screen goes in a window of another size: aspect kept,
// centred between black bars, a whole multiple of its size when one fits.
#pragma once

#include "host/rect.h"

namespace host {

Rect FitScreen(int srcWidth, int srcHeight, int outWidth, int outHeight);

}  // namespace host
