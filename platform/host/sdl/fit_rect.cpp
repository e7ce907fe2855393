#include "host/sdl/fit_rect.h"

#include <algorithm>

namespace host {

Rect FitScreen(int srcWidth, int srcHeight, int outWidth, int outHeight) {
    Rect r;
    if (srcWidth <= 0 || srcHeight <= 0 || outWidth <= 0 || outHeight <= 0) return r;
    const int scale = std::min(outWidth / srcWidth, outHeight / srcHeight);
    if (scale >= 1) {
        // Whole multiples keep every emulated pixel the same size.
        r.w = srcWidth * scale;
        r.h = srcHeight * scale;
    } else if (static_cast<long long>(outWidth) * srcHeight <=
               static_cast<long long>(outHeight) * srcWidth) {
        // Smaller than the screen: fit the narrower side.
        r.w = outWidth;
        r.h =
            std::max(1, static_cast<int>(static_cast<long long>(outWidth) * srcHeight / srcWidth));
    } else {
        r.h = outHeight;
        r.w =
            std::max(1, static_cast<int>(static_cast<long long>(outHeight) * srcWidth / srcHeight));
    }
    r.x = (outWidth - r.w) / 2;
    r.y = (outHeight - r.h) / 2;
    return r;
}

}  // namespace host
