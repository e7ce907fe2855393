// A rectangle of pixels: its top-left corner and its size, on the desktop,
// in a window or on a surface. The one rectangle of the host's code.
#pragma once

namespace host {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace host
