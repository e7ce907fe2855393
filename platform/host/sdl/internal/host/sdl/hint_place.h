// Where the keys' hint goes in the window: in the black border below the
// picture where the text fits there, else along the picture's bottom edge
// on a darkened band just around it. The text at the largest whole scale
// (up to 3) that fits.
#pragma once

#include "host/rect.h"

namespace host {

struct HintPlace {
    Rect band;  // darkened behind the text (over the border it is black already)
    Rect text;
    bool overPicture = false;
};

// `picture` as FitScreen put it in an `outWidth` x `outHeight` window; the
// text's picture is `textWidth` x `textHeight`. An empty text rect: no room.
HintPlace PlaceHint(const Rect& picture, int outWidth, int outHeight, int textWidth,
                    int textHeight);

}  // namespace host
