#include "host/sdl/hint_place.h"

namespace host {
namespace {

constexpr int kMaxScale = 3;
constexpr int kMargin = 4;  // around the text, in window pixels

}  // namespace

HintPlace PlaceHint(const Rect& picture, int outWidth, int outHeight, int textWidth,
                    int textHeight) {
    HintPlace place;
    if (textWidth <= 0 || textHeight <= 0) return place;
    const int below = outHeight - (picture.y + picture.h);
    for (int scale = kMaxScale; scale >= 1; --scale) {
        const int w = textWidth * scale, h = textHeight * scale;
        if (w + 2 * kMargin > outWidth || h + 2 * kMargin > below) continue;
        place.band = {0, picture.y + picture.h, outWidth, below};
        place.text = {(outWidth - w) / 2, picture.y + picture.h + (below - h) / 2, w, h};
        return place;
    }
    // No border below to speak of: a band across the picture's bottom edge.
    for (int scale = kMaxScale; scale >= 1; --scale) {
        const int w = textWidth * scale, h = textHeight * scale;
        if (w + 2 * kMargin > picture.w || h + 2 * kMargin > picture.h / 4) continue;
        place.text = {picture.x + (picture.w - w) / 2, picture.y + picture.h - kMargin - h, w, h};
        place.band = {place.text.x - kMargin, place.text.y - kMargin, w + 2 * kMargin,
                      h + 2 * kMargin};
        place.overPicture = true;
        return place;
    }
    return place;
}

}  // namespace host
