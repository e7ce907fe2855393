// Where the keys' hint goes in the window: in the black border below the
// picture where the text fits there, else along the picture's bottom edge
// on a darkened band just around it. The text at the largest whole scale
// (up to 3) that fits. What a key did goes there too (notice.h).
#pragma once

#include "host/rect.h"

namespace host {

// Room kept around the text, in window pixels, and its largest scale.
inline constexpr int kHintMargin = 4;
inline constexpr int kHintMaxScale = 3;

struct HintPlace {
    Rect band;  // darkened behind the text (over the border it is black already)
    Rect text;
    bool overPicture = false;
};

// `picture` as FitScreen put it in an `outWidth` x `outHeight` window; the
// text's picture is `textWidth` x `textHeight`, scaled by `maxScale` at
// most. An empty text rect: no room.
HintPlace PlaceHint(const Rect& picture, int outWidth, int outHeight, int textWidth, int textHeight,
                    int maxScale = kHintMaxScale);

}  // namespace host
