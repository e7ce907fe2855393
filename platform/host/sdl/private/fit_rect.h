// Where the emulated screen goes in a window of another size: aspect kept,
// centred between black bars, a whole multiple of its size when one fits.
#pragma once

namespace host {

struct FitRect {
    int x = 0, y = 0, w = 0, h = 0;
};

FitRect FitScreen(int srcWidth, int srcHeight, int outWidth, int outHeight);

}  // namespace host
