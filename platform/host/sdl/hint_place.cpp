#include "host/sdl/hint_place.h"

namespace host {

HintPlace PlaceHint(const Rect& picture, int outWidth, int outHeight, int textWidth, int textHeight,
                    int maxScale) {
    HintPlace place;
    if (textWidth <= 0 || textHeight <= 0) return place;
    const int below = outHeight - (picture.y + picture.h);
    for (int scale = maxScale; scale >= 1; --scale) {
        const int w = textWidth * scale, h = textHeight * scale;
        if (w + 2 * kHintMargin > outWidth || h + 2 * kHintMargin > below) continue;
        place.band = {0, picture.y + picture.h, outWidth, below};
        place.text = {(outWidth - w) / 2, picture.y + picture.h + (below - h) / 2, w, h};
        return place;
    }
    // No border below to speak of: a band across the picture's bottom edge.
    for (int scale = maxScale; scale >= 1; --scale) {
        const int w = textWidth * scale, h = textHeight * scale;
        if (w + 2 * kHintMargin > picture.w || h + 2 * kHintMargin > picture.h / 4) continue;
        place.text = {picture.x + (picture.w - w) / 2, picture.y + picture.h - kHintMargin - h, w,
                      h};
        place.band = {place.text.x - kHintMargin, place.text.y - kHintMargin, w + 2 * kHintMargin,
                      h + 2 * kHintMargin};
        place.overPicture = true;
        return place;
    }
    return place;
}

}  // namespace host
