// A frame shown as the program shows one: written into the host's screen
// memory (as a copy onto the primary surface does), then presented.
#pragma once

#include <cstring>

#include "host/host.h"

namespace test_support {

// `pixels`: ModeWidth() x ModeHeight() bytes, rows `pitch` apart.
inline void ShowFrame(host::Host& h, const uint8_t* pixels, int pitch,
                      const host::Colour* palette) {
    uint8_t* screen = h.ScreenBits();
    if (screen != nullptr) {
        for (int y = 0; y < h.ModeHeight(); ++y) {
            std::memcpy(screen + static_cast<size_t>(y) * h.ScreenPitch(),
                        pixels + static_cast<size_t>(y) * pitch, h.ModeWidth());
        }
    }
    h.Present(palette);
}

}  // namespace test_support
