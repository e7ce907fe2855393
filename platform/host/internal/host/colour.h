// A colour of the screen's palette: red, green and blue, one byte each,
// then a byte the host never shows. Four bytes in that order, so that the
// platform's palettes, laid out alike, reach the host by a plain copy.
#pragma once

#include <cstdint>

namespace host {

struct Colour {
    uint8_t red, green, blue;
    uint8_t flags;  // the palette's own: kept, never shown
};
static_assert(sizeof(Colour) == 4);

}  // namespace host
